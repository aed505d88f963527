// Driving by touch: the pads and the wheel on the screen, and the device's tilt.
#pragma once

#include "Engine/Ui/Element.h"
#include "Engine/Ui/Pointer.h"
#include "Vehicle/PlayerControls.h"

#include <set>

// A pedal or an arrow, held for as long as a pointer is on it. A finger may slide from pad to pad.
class DrivingPad final : public Component, public Ui::PointerHandler {
public:
    // `light` is faded in while the pad or its key is held.
    explicit DrivingPad(Ref<Ui::Group> light) : _light(std::move(light)) {}

    // 1 while held by a pointer, otherwise 0.
    float Value() const { return _pointers.empty() ? 0 : 1; }
    void Show(bool keyIsHeld) { _light->alpha = keyIsHeld ? 1 : Value(); }

private:
    void OnPointerDown(const Ui::Pointer& pointer) override { _pointers.insert(pointer.id); }
    void OnPointerUp(const Ui::Pointer& pointer) override { _pointers.erase(pointer.id); }
    void OnPointerEnter(const Ui::Pointer& pointer) override;
    void OnPointerExit(const Ui::Pointer& pointer) override { _pointers.erase(pointer.id); }
    void OnDisabled() override { _pointers.clear(); }

    Ref<Ui::Group> _light;
    std::set<int> _pointers;
};

// Turned by one pointer; springs back when let go.
class SteeringWheel final : public Component, public Ui::PointerHandler {
public:
    explicit SteeringWheel(Ref<Object> rim) : _rim(std::move(rim)) {}

    // From -1 (left) to 1.
    float Value() const;
    // The rim also follows the steering keys.
    void Show(float keys);

private:
    void OnPointerDown(const Ui::Pointer& pointer) override;
    void OnPointerUp(const Ui::Pointer& pointer) override;
    bool WantsDrag(const Ui::Pointer&) const override { return true; }
    void OnDrag(const Ui::Pointer& pointer) override;
    void OnDisabled() override;

    Ref<Object> _rim;
    std::optional<int> _pointer;
    float _angle = 0; // clockwise
    float _keyAngle = 0;
};

// Shows the steering controls of the chosen mode, and hides the others.
class SteeringModeSwitch final : public Component {
public:
    SteeringModeSwitch(Ref<Object> buttons, Ref<Object> wheel)
        : _buttons(std::move(buttons)), _wheel(std::move(wheel)) {}

private:
    void OnEnabled() override { OnFrame(); }
    void OnFrame() override;

    Ref<Object> _buttons;
    Ref<Object> _wheel;
};

// Hands what the controls say to PlayerControls, and takes it back when they are hidden.
class OnScreenControls final : public Component {
public:
    struct Setup {
        Ref<DrivingPad> left, right, throttle, brake, handbrake;
        Ref<SteeringWheel> wheel;
    };

    explicit OnScreenControls(Setup setup) : _setup(std::move(setup)) {}

private:
    void OnFrame() override;
    void OnDisabled() override;

    Setup _setup;
};
