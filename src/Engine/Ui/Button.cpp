/*
 * Turns pointer events into the look and the clicks of buttons and toggles. The handlers count
 * pointers over and pressing a control, and Become restarts the easing on each change; Affect
 * reads the eased value to light, darken or shrink. A press raises the shared click event, then
 * runs the widget's own reaction, then raises its OnClick.
 */
#include "Engine/Ui/Button.h"

#include "Engine/Scene/Time.h"

namespace Ui {
namespace {

constexpr float EASE_SECONDS = 0.08f;
constexpr float HOVER_LIGHTENING = 0.1f;
constexpr float PRESS_DARKENING = 0.18f;
constexpr float PRESS_INSET = 2;
constexpr float DISABLED_ALPHA = 0.4f;

} // namespace

float Control::Emphasis() const {
    const float target = !_interactable ? 0 : _presses > 0 ? -1 : _hovers > 0 ? 1 : 0;
    return Lerp(_emphasisFrom, target, Clamp01(float(Time::RealNow() - _changedAt) / EASE_SECONDS));
}

void Control::Become(int hovers, int presses) {
    // Worked out from the old counts and time before they change, so that a transition cut short
    // goes on from where it stood.
    _emphasisFrom = Emphasis();
    _changedAt = Time::RealNow();
    // OnDisabled zeroes the counts, so an exit or release that arrives later must not take them
    // below zero.
    _hovers = std::max(hovers, 0);
    _presses = std::max(presses, 0);
}

void Control::OnPointerDown(const Pointer&) {
    Become(_hovers, _presses + 1);
}

void Control::OnPointerUp(const Pointer&) {
    Become(_hovers, _presses - 1);
}

void Control::OnPointerEnter(const Pointer&) {
    Become(_hovers + 1, _presses);
}

void Control::OnPointerExit(const Pointer&) {
    Become(_hovers - 1, _presses);
}

void Control::OnDisabled() {
    Become(0, 0);
}

void Control::Affect(Appearance& appearance) const {
    const float emphasis = Emphasis();
    appearance.highlight = emphasis * (emphasis > 0 ? HOVER_LIGHTENING : PRESS_DARKENING);
    if (!_interactable)
        appearance.alpha *= DISABLED_ALPHA;
}

void Button::Press() {
    if (!IsInteractable())
        return;
    OnAnyClick.Raise();
    OnPressed();
    OnClick.Raise();
}

void Button::Affect(Appearance& appearance) const {
    Control::Affect(appearance);
    const float inset = -Emphasis() * PRESS_INSET;
    if (inset <= 0)
        return;
    // A 100 by 40 button fully pressed has inset 2: scale 1 - 4/100 = 0.96 and shift (2, 0.8),
    // which keeps it centered. The floor of 32 limits the shrinking of small buttons.
    const float scale = 1 - 2 * inset / std::max({appearance.size.x, appearance.size.y, 32.0f});
    const Vec2 shift = appearance.size * (1 - scale) * 0.5f;
    appearance.toScreen *= Mat3(scale, 0, 0, 0, scale, 0, shift.x, shift.y, 1);
}

void Toggle::OnPressed() {
    SetOn(!_on || _setup.group);
}

void Toggle::Switch(bool on, bool notify) {
    if (std::exchange(_on, on) == on)
        return;
    if (on && _setup.group) {
        // A toggle switched off directly stays _chosen, so it may find itself here when switched
        // on again.
        const Ref<Toggle> previous = std::exchange(_setup.group->_chosen, *this);
        if (previous && previous != this)
            previous->Switch(false, notify);
    }
    ShowMarks();
    if (notify)
        OnChanged.Raise(on);
}

void Toggle::ShowMarks() const {
    if (_setup.onMark)
        _setup.onMark->SetActive(_on);
    if (_setup.offMark)
        _setup.offMark->SetActive(!_on);
}

} // namespace Ui
