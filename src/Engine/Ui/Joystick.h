// A knob that one pointer pushes about within its rectangle, and that springs back.
#pragma once

#include "Engine/Ui/Pointer.h"
#include "Engine/Ui/Rect.h"

#include <optional>

namespace Ui {

class Joystick final : public Component, public PointerHandler {
public:
    // `axes` is (1, 1) for a free stick and (0, 1) for one that only moves up and down.
    explicit Joystick(Ref<Rect> knob, Vec2 axes = {1, 1}) : _knob(std::move(knob)), _axes(axes) {}

    // Right and up are positive; no longer than 1.
    Vec2 Value() const { return _value; }

private:
    void OnPointerDown(const Pointer& pointer) override;
    void OnPointerUp(const Pointer& pointer) override;
    bool WantsDrag(const Pointer&) const override { return true; }
    void OnDrag(const Pointer& pointer) override;
    void OnDisabled() override { Release(); }
    void Release();

    Ref<Rect> _knob;
    Vec2 _axes;
    Vec2 _value;
    std::optional<int> _pointer;
};

} // namespace Ui
