// The drone's controls: three sticks and a panel to drag, or WASD, Q, E and the wheel.
#pragma once

#include "Core/Event.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Joystick.h"

namespace Vantor::Drone {

class DragPanel : public Component, public Ui::PointerHandler {
public:
    float lookSensivity = 0.6f;

    Event<Vec2> OnDragged;
    Event<float> OnWheelTurned;

private:
    bool WantsDrag(const Ui::Pointer&) const override { return true; }
    void OnDrag(const Ui::Pointer& pointer) override;
    bool OnWheel(float notches) override;
};

// While it is live, the keys fly the drone and no car hears them.
class MovementInput : public Component {
public:
    struct Setup {
        Ref<DragPanel> dragPanel;
        Ref<Ui::Joystick> movementJoystick, heightJoystick, fovJoystick;
    };

    explicit MovementInput(Setup setup) : _setup(std::move(setup)) {}

    void SetLookSensivity(float value) { _setup.dragPanel->lookSensivity = value; }

private:
    void OnCreate() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

    static void Rotate(Vec2 rotation);
    void Zoom(float degrees) const;

    Setup _setup;
    float _fovSensivity = 40;
    float _fovSmoothness = 4;
    float _minFov = 20;
    float _maxFov = 100;
};

// Tints an image while it is pressed.
class UIButton : public Component, public Ui::PointerHandler {
public:
    UIButton(Ui::Graphic& image, Color pressedColor)
        : _image(image), _normalColor(image.color), _pressedColor(pressedColor) {}

    bool isPressed = false;

private:
    void OnPointerDown(const Ui::Pointer&) override { isPressed = true; }
    void OnPointerUp(const Ui::Pointer&) override { isPressed = false; }
    void OnFrame() override;

    Ref<Ui::Graphic> _image;
    Color _normalColor, _pressedColor;
    float _fade = 0;
};

} // namespace Vantor::Drone
