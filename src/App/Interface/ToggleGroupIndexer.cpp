/*
 * Listens to every toggle of a row and reports the index of the first one that is on.
 */
#include "App/Interface/ToggleGroupIndexer.h"

ToggleGroupIndexer::ToggleGroupIndexer(std::vector<Ref<Ui::Toggle>> row) : toggles(std::move(row)) {
    for (const Ref<Ui::Toggle>& toggle : toggles)
        toggle->OnChanged.Subscribe(*this, &ToggleGroupIndexer::OnToggle);
}

void ToggleGroupIndexer::Switch(int index, void (Ui::Toggle::*set)(bool)) {
    _activeIndex = index;
    // Going upwards turns the lower toggles off before the chosen one goes on, so OnToggle finds
    // the chosen one first.
    for (int i = 0; i < int(toggles.size()); ++i)
        ((*toggles[i]).*set)(i == index);
}

void ToggleGroupIndexer::OnToggle(bool isOn) {
    const auto first = std::find_if(toggles.begin(), toggles.end(),
                                    [](const Ref<Ui::Toggle>& toggle) { return toggle->IsOn(); });
    // A toggle going off is half of a switch and makes no choice, so the index stays.
    if (!isOn || first == toggles.end())
        return;
    _activeIndex = int(first - toggles.begin());
    OnValueChanged.Raise(_activeIndex);
}
