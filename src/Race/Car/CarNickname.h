// Floats the owner's nickname above a car that another player drives, turned to the camera.
#pragma once

#include "Engine/Ui/Box.h"
#include "Engine/Ui/WorldLabel.h"

class Camera;

// Where a name stands on the screen, in pixels, and how far its car is from the camera.
struct NamePlace {
    Ui::Box box;
    float distance = 0;
};

// A name gives way to any nearer one that it would cover, so that a pack far ahead does not
// become one smudge of letters.
bool IsCrowdedOut(const NamePlace& name, std::span<const NamePlace> others);

class CarNickname : public Component {
public:
    explicit CarNickname(const Ui::WorldLabel::Style& textTemplate, float height = 2)
        : _textTemplate(textTemplate), _height(height) {}

    // Null while the car has no name over it.
    Object* Label() const { return _nicknameText.Get(); }

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFirstFrame() override { Initialize(); }
    void OnLateFrame() override;
    void Initialize();
    void TurnTo(const Camera& camera);
    std::optional<NamePlace> PlaceOnScreen(const Camera& camera) const;
    void GiveWay(const std::optional<NamePlace>& place);

    Ui::WorldLabel::Style _textTemplate;
    float _height;
    Ref<Object> _nicknameText;

    // Every name in the scene, with where it stood when last placed.
    static inline std::vector<std::pair<Ref<CarNickname>, NamePlace>> _names;
};
