/*
 * Drives the intro's car: sets its wheels on creation, holds the throttle full while _drive is
 * set, and spins wheels at a shared speed.
 */
#include "App/Intro/IntroCar.h"

#include "Engine/Scene/Time.h"
#include "Vehicle/Customization.h"

namespace StartScene {

void CarTuner::OnCreate() {
    Customization::SetWheels(*_controller, _wheel);
}

void CarController::OnFrame() {
    if (_drive)
        _controller->inputOverride = DriveInputs{.throttle = 1};
}

void WheelRotation::OnFrame() {
    const auto& manager = WheelRotationManager::Instance;
    // Multiplying on the right turns the wheel about its own axis, whatever its present rotation.
    if (manager && manager->_enabled)
        GetObject().SetLocalRotation(GetObject().LocalRotation() *
                                     AngleAxis(manager->_speed * Time::RealDelta(), Axis::RIGHT));
}

} // namespace StartScene
