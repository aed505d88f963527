#include "Map/Drone/DroneController.h"

#include "Engine/Scene/Time.h"

namespace Vantor::Drone {

void DroneController::Move(Vec3 localMovement) {
    _movement += GetObject().DirectionToWorld(ClampLength(localMovement, 1)) * acceleration;
}

void DroneController::Rotate(Vec2 localRotation) {
    targetX = std::clamp(targetX - localRotation.y, -MAX_PITCH, MAX_PITCH);
    targetY += localRotation.x;
}

void DroneController::LookAt(Vec3 target) {
    const Vec3 angles = ToEuler(LookRotation(Normalized(target - GetObject().Position())));
    targetX = std::clamp(DeltaAngle(0, angles.x), -MAX_PITCH, MAX_PITCH);
    targetY = angles.y;
    GetObject().SetRotation(FromEuler({targetX, targetY, 0}));
}

// By the frame and not by the physics step, so that its speed does not depend on the frame rate.
void DroneController::OnFrame() {
    // Most of the way in a fifth of a second.
    constexpr float GLIDE_RATE = 12;
    const float seconds = Time::Delta();
    _velocity *= 1 - Clamp01(dampingCoefficient * seconds);
    _velocity += std::exchange(_movement, {}) * seconds;
    const Vec3 glided = SqrLength(_glide) < 1e-4f ? std::exchange(_glide, {})
                                                  : _glide * Clamp01(GLIDE_RATE * seconds);
    _glide -= glided;

    const Vec3 angles = ToEuler(GetObject().Rotation());
    const Vec3 gap(DeltaAngle(angles.x, targetX), DeltaAngle(angles.y, targetY), -angles.z);
    const float share = Clamp01(rotationSmoothness * seconds);
    GetObject().SetWorldPose({GetObject().Position() + _velocity * seconds + glided,
                              FromEuler(angles + gap * Vec3(share, share, 1))});
}

} // namespace Vantor::Drone
