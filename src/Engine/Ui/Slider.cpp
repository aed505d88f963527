/*
 * Turns a place along a track into a stepped number within a range, and shows it by the anchors of
 * the fill and the handle, with clicks and drags both ending in SetValue.
 */
#include "Engine/Ui/Slider.h"

namespace Ui {

Slider::Slider(Setup setup) : _setup(std::move(setup)) {
    SetValueSilently(_setup.range.min);
}

void Slider::SetValue(float value) {
    const float before = _value;
    SetValueSilently(value);
    if (_value != before)
        OnChanged.Raise(_value);
}

void Slider::SetValueSilently(float value) {
    const Range& range = _setup.range;
    // Steps count from min: with min 1 and step 2, 3.9 gives 1 + round(1.45) * 2 = 3. The limits
    // come after, so a max of 10 can be reached although it lies on no step.
    if (range.step > 0)
        value = range.min + std::round((value - range.min) / range.step) * range.step;
    _value = std::isnan(value) ? range.min : std::max(range.min, std::min(value, range.max));

    const float share = InverseLerp(range.min, range.max, _value);
    if (_setup.fill)
        _setup.fill->SetAnchors({0, 0}, {share, 1});
    if (_setup.handle)
        _setup.handle->SetAnchors({share, 0.5f}, {share, 0.5f});
    OnShown.Raise(_value);
}

// Nothing changes on the press alone, which may turn out to be the start of a scroll.
void Slider::OnPointerClick(const Pointer& pointer) {
    if (!IsInteractable())
        return;
    OnDrag(pointer);
    OnReleased.Raise();
}

bool Slider::WantsDrag(const Pointer& pointer) const {
    // An even diagonal counts as horizontal.
    return IsInteractable() && std::abs(pointer.delta.x) >= std::abs(pointer.delta.y);
}

void Slider::OnDrag(const Pointer& pointer) {
    const Rect& track = *_setup.track;
    const float share = InverseLerp(0, track.Size().x, track.ToLocal(pointer.position).x);
    SetValue(Lerp(_setup.range.min, _setup.range.max, share));
}

} // namespace Ui
