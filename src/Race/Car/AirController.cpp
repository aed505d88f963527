/*
 * On each physics step with the car off the ground, turns the driver's inputs into added spin in
 * the car's own axes. Collisions leave a roof flag that the next step reads and clears.
 */
#include "Race/Car/AirController.h"

#include "App/ProjectKeys.h"
#include "Engine/Scene/Object.h"
#include "Engine/Scene/Time.h"
#include "Vehicle/VehicleController.h"

namespace CarAirControl {
namespace {

constexpr float HANDBRAKE_HELD = 0.2f;
constexpr float ROOF_DOT = 0.65f;

} // namespace

void AirController::OnPhysicsStep() {
    // Cleared even on a grounded step, so an old contact cannot strengthen a later roll.
    const bool onRoof = std::exchange(_onRoof, false);
    if (_controller.IsGrounded())
        return;
    const DriveInputs& inputs = _controller.inputs;
    const float pitch = (inputs.throttle - inputs.brake) * (ProjectKeys::inversedAir ? -1.0f : 1) *
                        float(_controller.drivetrain.direction);
    const Vec3 turn = inputs.handbrake > HANDBRAKE_HELD
                          ? Vec3(pitch, inputs.steer, 0)
                          : Vec3(pitch, 0, -inputs.steer * (onRoof ? _setup.roofMultiplier : 1));
    Rigidbody& body = _controller.Body();
    body.AddAngularVelocity(body.Rotation() * (turn * _setup.forces) *
                            (_setup.multiplier * Time::Delta()));
}

void AirController::OnCollisionHeld(const Collision& collision) {
    // For a car lying flat on its roof, an upward normal is (0, -1, 0) in its own space and gives
    // 1; 0.65 still accepts about 49 degrees of tilt.
    for (const Contact& contact : collision.contacts)
        _onRoof |= -GetObject().DirectionToLocal(contact.normal).y >= ROOF_DOT;
}

} // namespace CarAirControl
