/*
 * Eases the view on screen towards a wanted view that is built each frame from the public fields.
 * Orbit only moves the wanted angles and holds off the idle turning for a while; OnLateFrame does
 * the easing and places the camera.
 */
#include "Vehicle/Cameras/ShowroomCamera.h"

#include "Engine/Scene/Time.h"

namespace {

constexpr float DRAG_DEGREES = 220;
constexpr float LOWEST = 2, HIGHEST = 60;
constexpr float REST_AFTER_DRAG = 2.5f;

} // namespace

void ShowroomCamera::Orbit(Vec2 drag) {
    horizontal += drag.x * DRAG_DEGREES;
    vertical = std::clamp(vertical - drag.y * DRAG_DEGREES, LOWEST, HIGHEST);
    _restLeft = REST_AFTER_DRAG;
}

void ShowroomCamera::OnLateFrame() {
    const float seconds = Time::RealDelta();
    _restLeft -= seconds;
    if (orbiting && _restLeft <= 0)
        horizontal = std::fmod(horizontal + orbitSpeed * seconds, 360.0f);

    const View wanted{(target ? target->Position() : Vec3(0)) + targetOffset, distance, horizontal,
                      std::clamp(vertical, LOWEST, HIGHEST)};
    // The first frame has no view to ease from, so it starts at the wanted one.
    View view = _shown.value_or(wanted);
    const float ease = Damping(9, seconds);
    view.focus = Lerp(view.focus, wanted.focus, ease);
    view.distance = Lerp(view.distance, wanted.distance, ease);
    // Takes the short way round: from 359 to 1 it turns by 2 degrees, not back by 358.
    view.horizontal += DeltaAngle(view.horizontal, wanted.horizontal) * ease;
    view.vertical = Lerp(view.vertical, wanted.vertical, ease);
    _shown = view;

    const Quat rotation = FromEuler({view.vertical, view.horizontal, 0});
    GetObject().SetWorldPose({view.focus - rotation * Axis::FORWARD * view.distance, rotation});
}
