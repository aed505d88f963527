/*
 * Converts between world and screen from the object's pose and the camera's fields. Rays, screen
 * points and the visibility test share one projection for the current screen size, so they agree.
 */
#include "Engine/Render/Camera.h"

#include "Engine/Render/Frustum.h"
#include "Platform/Screen.h"

#include <glm/ext/matrix_clip_space.hpp>

namespace {

Vec2 ScreenSize() {
    // At least one pixel each way, as both the aspect and ScreenToRay divide by it.
    return glm::max(Vec2(Screen::Size()), Vec2(1));
}

Mat4 ScreenProjection(const Camera& camera) {
    return camera.ProjectionMatrix(ScreenSize().x / ScreenSize().y);
}

} // namespace

Mat4 Camera::ViewMatrix() const {
    return GetObject().WorldPose().Inverse().Matrix();
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
    Mat4 projection = glm::perspectiveLH_NO(fieldOfView * DEG_TO_RAD, aspect, nearClip,
                                            std::max(farClip, nearClip + 0.01f));
    // This column is multiplied by depth, which the perspective divide takes out again, so the
    // shift is equal at every distance.
    projection[2].x = lensShift.x;
    projection[2].y = lensShift.y;
    return projection;
}

Ray Camera::ScreenToRay(Vec2 point) const {
    const Mat4 projection = ScreenProjection(*this);
    // Undoes the projection at depth 1: with 60 degrees and no shift, the top edge has a slope of
    // 0.577.
    const Vec2 slope =
        (point / ScreenSize() * 2.0f - 1.0f - lensShift) / Vec2(projection[0].x, projection[1].y);
    return {GetObject().Position(), GetObject().DirectionToWorld(glm::normalize(Vec3(slope, 1)))};
}

Vec3 Camera::ScreenToWorld(Vec2 point, float depth) const {
    const Ray ray = ScreenToRay(point);
    // Depth runs along the view, not the ray: 60 degrees off axis, a depth of 10 lies 20 along the
    // ray.
    return ray.At(depth / glm::dot(ray.direction, GetObject().Forward()));
}

Vec3 Camera::WorldToScreen(Vec3 point) const {
    const Vec4 clip = ScreenProjection(*this) * (ViewMatrix() * Vec4(point, 1));
    // At zero depth there is nothing to divide by, and the screen's centre stands in.
    const Vec2 onScreen = clip.w == 0 ? Vec2(0) : Vec2(clip) / clip.w;
    return {(onScreen + 1.0f) * 0.5f * ScreenSize(), clip.w};
}

bool Camera::Sees(Vec3 center, float radius) const {
    return Frustum(ScreenProjection(*this) * ViewMatrix()).Touches(center, radius);
}
