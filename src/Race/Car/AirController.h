// Lets the driver turn a car that has no wheel on the ground: the pedals pitch it, and the steering
// rolls it, or with the handbrake turns it.
#pragma once

#include "Engine/Physics/Contacts.h"
#include "Engine/Scene/Component.h"

class VehicleController;

namespace CarAirControl {

struct AirForces {
    Vec3 forces{200, 80, 500}; // pitch, yaw and roll in rad/s², before the multiplier
    float multiplier = 1;
    float roofMultiplier = 3;
};

class AirController : public Component, public CollisionListener {
public:
    // A held pedal turns a flip in two seconds, and held steering a roll in a little less.
    static constexpr AirForces STUNT_CAR{.forces = {200, 130, 260}, .multiplier = 0.035f};

    AirController(const VehicleController& controller, const AirForces& setup)
        : _controller(controller), _setup(setup) {}

private:
    void OnPhysicsStep() override;
    void OnCollisionBegan(const Collision& collision) override { OnCollisionHeld(collision); }
    void OnCollisionHeld(const Collision& collision) override;

    const VehicleController& _controller;
    AirForces _setup;
    bool _onRoof = false;
};

} // namespace CarAirControl
