/*
 * Turns sticks, keys, drags and the wheel into calls on the drone and its camera, both reached
 * through DroneManager::Instance, which must exist while these controls are live. Movement is
 * gathered once a frame, while turning and wheel zoom arrive as events from the panel. Zooming
 * only shifts the manager's targetFov, and OnFrame eases the lens towards it.
 */
#include "Map/Drone/DroneInput.h"

#include "Engine/Scene/Time.h"
#include "Map/Drone/DroneManager.h"
#include "Platform/Input.h"
#include "Vehicle/PlayerControls.h"

namespace Vantor::Drone {
namespace {

constexpr float DEGREES_PER_NOTCH = 5;
constexpr float NEUTRAL_FOV = 60;

// With Ctrl they are the editor's shortcuts.
float KeyAxis(Key less, Key more) {
    // Two opposite keys held together cancel out to 0.
    return Input::IsHeld(Key::Ctrl) ? 0 : float(Input::IsHeld(more)) - float(Input::IsHeld(less));
}

} // namespace

void DragPanel::OnDrag(const Ui::Pointer& pointer) {
    if (IsLive())
        OnDragged.Raise(pointer.delta * lookSensivity);
}

bool DragPanel::OnWheel(float notches) {
    OnWheelTurned.Raise(notches);
    return true;
}

void MovementInput::OnCreate() {
    _setup.dragPanel->OnDragged.Subscribe(*this, Rotate);
    _setup.dragPanel->OnWheelTurned.Subscribe(
        *this, [this](float notches) { Zoom(-notches * DEGREES_PER_NOTCH); });
}

void MovementInput::OnEnabled() {
    // The flag is shared by all cars, so OnDisabled has to give the keys back.
    PlayerControls::readsKeys = false;
}
void MovementInput::OnDisabled() {
    PlayerControls::readsKeys = true;
}

// Slower when zoomed in.
void MovementInput::Rotate(Vec2 rotation) {
    const DroneManager& manager = *DroneManager::Instance;
    // At 60 degrees the drag counts in full, at 20 only a third of it.
    manager.drone->Rotate(rotation * manager.virtualCamera->fieldOfView / NEUTRAL_FOV);
}

void MovementInput::Zoom(float degrees) const {
    float& target = DroneManager::Instance->targetFov;
    target = std::clamp(target + degrees, _minFov, _maxFov);
}

void MovementInput::OnFrame() {
    const DroneManager& manager = *DroneManager::Instance;
    const Vec2 stick = _setup.movementJoystick->Value();
    // Stick and key together may exceed 1; the drone's Move limits the length.
    manager.drone->Move({stick.x + KeyAxis(Key::A, Key::D),
                         _setup.heightJoystick->Value().y + KeyAxis(Key::Q, Key::E),
                         stick.y + KeyAxis(Key::S, Key::W)});
    Zoom(_setup.fovJoystick->Value().y * _fovSensivity * Time::Delta());
    float& fov = manager.virtualCamera->fieldOfView;
    // The clamp keeps a long frame from overshooting the target.
    fov = Lerp(fov, manager.targetFov, Clamp01(_fovSmoothness * Time::Delta()));
}

void UIButton::OnFrame() {
    constexpr float FADE_SECONDS = 0.1f;
    _fade = MoveTowards(_fade, isPressed ? 1 : 0, Time::RealDelta() / FADE_SECONDS);
    _image->color = Lerp(_normalColor, _pressedColor, _fade).WithAlpha(_image->color.a);
}

} // namespace Vantor::Drone
