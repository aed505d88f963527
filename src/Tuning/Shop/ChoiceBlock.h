// A set of numbered buttons of which one is chosen: parts, wheels, paint types.
#pragma once

#include "Engine/Ui/Button.h"
#include "Engine/Ui/Image.h"

namespace TuningShop {

// The buttons are its object's children.
class ChoiceBlock final : public Component {
public:
    struct Choice {
        Ref<Ui::Button> button;
        Ref<Object> chosenMark;
        // Where there is one, it is hidden until the texture with this asset key has been loaded.
        Ref<Ui::Image> image;
        std::string picture;
    };
    using Prefab = std::function<Choice(Object& parent, int index)>;

    explicit ChoiceBlock(Prefab elementPrefab) : _elementPrefab(std::move(elementPrefab)) {}

    void SetCount(int count);
    void SetChosen(int index);

    Event<int> OnClick;

private:
    void Clear(int newCount);
    Routine LoadPictures();

    Prefab _elementPrefab;
    std::vector<Choice> _spawnedBlocks;
    RoutineId _loading{};
};

} // namespace TuningShop
