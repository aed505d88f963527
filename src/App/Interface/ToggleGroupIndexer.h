// Turns a row of toggles into one choice: the index of the toggle that is on.
#pragma once

#include "Engine/Ui/Button.h"

class ToggleGroupIndexer final : public Component {
public:
    explicit ToggleGroupIndexer(std::vector<Ref<Ui::Toggle>> row);

    const std::vector<Ref<Ui::Toggle>> toggles;
    Event<int> OnValueChanged;

    int ActiveIndex() const { return _activeIndex; }
    // Changes no toggle.
    void SetActiveIndex(int index) { _activeIndex = index; }

    // An index that has no toggle switches them all off.
    void SetValue(int index) { Switch(index, &Ui::Toggle::SetOn); }
    void SetValueWithoutNotify(int index) { Switch(index, &Ui::Toggle::SetOnSilently); }

private:
    void Switch(int index, void (Ui::Toggle::*set)(bool));
    void OnToggle(bool isOn);

    int _activeIndex = 0;
};
