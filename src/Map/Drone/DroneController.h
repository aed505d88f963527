// A camera's body that flies where it is pushed, through everything, and never rolls.
#pragma once

#include "Engine/Scene/Object.h"

namespace Vantor::Drone {

class DroneController : public Component {
public:
    static constexpr float MAX_PITCH = 88;

    // For this frame, in the drone's own axes; no longer than 1.
    void Move(Vec3 localMovement);
    // In degrees: right, and up.
    void Rotate(Vec2 localRotation);
    // At once, with no roll.
    void LookAt(Vec3 target);
    // Slides it that far within a moment, without turning it.
    void Glide(Vec3 offset) { _glide += offset; }

    float acceleration = 50;
    float dampingCoefficient = 5;
    float rotationSmoothness = 4;
    float targetX = 0; // pitch
    float targetY = 0; // yaw

private:
    void OnEnabled() override { _velocity = {}; }
    void OnFrame() override;

    Vec3 _movement;
    Vec3 _velocity;
    Vec3 _glide; // what is left of it
};

} // namespace Vantor::Drone
