/*
 * Turns one pointer's position into a push no longer than 1, and moves the knob to match until
 * release.
 */
#include "Engine/Ui/Joystick.h"

namespace Ui {

void Joystick::OnPointerDown(const Pointer& pointer) {
    // A second finger is ignored, because OnDrag and OnPointerUp compare ids.
    if (!_pointer)
        _pointer = pointer.id;
    OnDrag(pointer);
}

void Joystick::OnPointerUp(const Pointer& pointer) {
    if (_pointer == pointer.id)
        Release();
}

void Joystick::OnDrag(const Pointer& pointer) {
    if (_pointer != pointer.id)
        return;
    const Rect& rect = GetObject().Require<Rect>();
    // At least 1, so that a knob filling its rectangle causes no division by zero.
    const Vec2 travel = glm::max((rect.Size() - _knob->Size()) * 0.5f, 1.0f);
    const Vec2 push = (rect.ToLocal(pointer.position) - rect.Size() * 0.5f) / travel * _axes;
    _value = push / std::max(glm::length(push), 1.0f);
    _knob->SetPosition(_value * travel);
}

void Joystick::Release() {
    _pointer.reset();
    _value = {};
    if (_knob)
        _knob->SetPosition({});
}

} // namespace Ui
