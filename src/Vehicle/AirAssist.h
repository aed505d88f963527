// Brings a flying car down on its wheels. It turns the car to meet the surface it is falling
// towards, and stands back while the driver plays: a pedal or the steering newly pressed in the air
// means a stunt, while a throttle held since the ramp does not.
#pragma once

#include "Engine/Physics/Rigidbody.h"
#include "Vehicle/PlayerControls.h"

class AirAssist {
public:
    // Once per step.
    void NoteGrounded(const DriveInputs& inputs);
    void NoteFlying(const Rigidbody& body, const DriveInputs& inputs, float seconds);

    // Every sub-step in the air.
    void Steady(Rigidbody& body, float seconds) const;

    // Seconds since a wheel last touched.
    float AirTime() const { return _airTime; }

private:
    Vec2 _carriedOver; // the pitch and steering signs held without a break since take-off
    Vec3 _wantedUp = Axis::UP;
    float _strength = 0;
    float _airTime = 0;
};
