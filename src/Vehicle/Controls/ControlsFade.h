// On a desktop the on-screen controls make way while the car is driven by keys. They come back as
// soon as a pointer goes to one of them: a touch or a click, or the mouse moving over it. On a
// touch device they always show.
#pragma once

#include "Engine/Ui/Element.h"

class ControlsFade final : public Component {
public:
    // Faint, but still there to be found and pressed.
    static constexpr float FADED_ALPHA = 0.12f;
    static constexpr float FADE_OUT_SECONDS = 0.6f;
    static constexpr float FADE_IN_SECONDS = 0.15f;

    // Each control with everything on it.
    explicit ControlsFade(std::vector<Ref<Object>> controls) : _controls(std::move(controls)) {}

    float Alpha() const { return _alpha; }

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnDisabled() override;

    bool PointerCameToControls() const;
    void Apply() const;

    std::vector<Ref<Object>> _controls;
    std::vector<Ref<Ui::Group>> _groups;
    bool _faded = false;
    float _alpha = 1;
};
