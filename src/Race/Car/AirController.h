// Lets the driver turn a car that has no wheel on the ground: the pedals pitch it, and the steering
// rolls it, or with the handbrake turns it.
#pragma once

#include "Engine/Physics/Contacts.h"
#include "Engine/Scene/Component.h"

class VehicleController;

namespace CarAirControl {

class AirController : public Component, public CollisionListener {
public:
    struct Setup {
        Vec3 forces{200, 80, 500}; // pitch, yaw and roll in rad/s², before the multiplier
        float multiplier = 1;
        float roofMultiplier = 3;
    };

    AirController(const VehicleController& controller, const Setup& setup)
        : _controller(controller), _setup(setup) {}

private:
    void OnPhysicsStep() override;
    void OnCollisionBegan(const Collision& collision) override { OnCollisionHeld(collision); }
    void OnCollisionHeld(const Collision& collision) override;

    const VehicleController& _controller;
    Setup _setup;
    bool _onRoof = false;
};

} // namespace CarAirControl
