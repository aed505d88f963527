/*
 * Implements the vector, angle, rotation and pose helpers. Directions pass through Normalized,
 * which turns a vector too short to have a direction into zero, and the rotation builders test for
 * that zero or give the identity. Euler conversion works in doubles and returns to floats at the
 * end. Quaternions are taken to be of unit length where angles or inverses are computed.
 */
#include "Core/Math.h"

#include <fmt/format.h>
#include <glm/gtc/noise.hpp>

#include <limits>

namespace {

// A hair below zero stays there instead of reading as a full turn.
float PositiveDegrees(double radians) {
    const float degrees = float(glm::degrees(radians));
    if (degrees < -0.0057296f)
        return degrees + 360;
    // So -90 reads as 270, but -0.001 as 0 and not 359.999. Adding 0.0f turns a negative zero into
    // a plain one.
    return std::max(degrees, 0.0f) + 0.0f;
}

Vec3 AnyPerpendicular(Vec3 v) {
    // The cross product with UP vanishes as `v` nears the vertical, so FORWARD takes over there.
    return glm::normalize(glm::cross(std::abs(v.y) < 0.9f ? Axis::UP : Axis::FORWARD, v));
}

} // namespace

float MoveTowards(float from, float to, float maxStep) {
    return std::abs(to - from) <= maxStep ? to : from + std::copysign(1.0f, to - from) * maxStep;
}

Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep) {
    const float distance = glm::distance(from, to);
    // The zero test matters for a negative maxStep, where equal points would otherwise divide by
    // zero.
    return distance <= maxStep || distance == 0 ? to : from + (to - from) / distance * maxStep;
}

bool Approximately(float a, float b) {
    // The tolerance is relative: 1000 and 1000.0005 match, being within 0.001, while 0 and 1e-7 do
    // not. The tiny floor lets 0 match 0 under the strict comparison.
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)),
                                      8 * std::numeric_limits<float>::denorm_min());
}

float DeltaAngle(float from, float to) {
    // From 350 to 10 the difference is -340, and the remainder gives 20.
    return std::remainder(to - from, 360.0f);
}

Vec3 Normalized(Vec3 v) {
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : Vec3(0);
}

Vec3 ClampLength(Vec3 v, float maxLength) {
    const float length = glm::length(v);
    return length > maxLength ? v * (maxLength / length) : v;
}

Vec3 ProjectOnPlane(Vec3 v, Vec3 unitNormal) {
    return v - unitNormal * glm::dot(v, unitNormal);
}

bool IsFinite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool IsFinite(Quat q) {
    return IsFinite(Vec3(q.x, q.y, q.z)) && std::isfinite(q.w);
}

std::string ToString(Vec3 v) {
    return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z);
}

Quat FromEuler(Vec3 degrees) {
    const glm::dvec3 radians = glm::radians(glm::dvec3(degrees));
    return Quat(glm::angleAxis(radians.y, glm::dvec3(Axis::UP)) *
                glm::angleAxis(radians.x, glm::dvec3(Axis::RIGHT)) *
                glm::angleAxis(radians.z, glm::dvec3(Axis::FORWARD)));
}

Vec3 ToEuler(Quat rotation) {
    const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(rotation)));
    // Column 2 is where +z ends up: (sin yaw * cos pitch, -sin pitch, cos yaw * cos pitch). The
    // length of its x and z is never negative, so pitch stays within 90 degrees of level: 100
    // comes back as 80, with yaw and roll turned by 180.
    const double cosPitch = std::hypot(m[2][0], m[2][2]);
    const float pitch = PositiveDegrees(std::atan2(-m[2][1], cosPitch));
    // Looking straight up or down, yaw and roll are one axis: all of it is reported as yaw.
    if (cosPitch < 1e-4)
        return {pitch, PositiveDegrees(std::atan2(-m[0][2], m[0][0])), 0};
    return {pitch, PositiveDegrees(std::atan2(m[2][0], m[2][2])),
            PositiveDegrees(std::atan2(m[0][1], m[1][1]))};
}

Quat AngleAxis(float degrees, Vec3 axis) {
    const Vec3 unit = Normalized(axis);
    return unit == Vec3(0) ? Quat() : glm::angleAxis(degrees * DEG_TO_RAD, unit);
}

Quat YawOnly(Quat rotation) {
    return FromEuler({0, ToEuler(rotation).y, 0});
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    const Vec3 z = Normalized(forward);
    if (z == Vec3(0))
        return {};
    Vec3 x = Normalized(glm::cross(up, z));
    // `up` is zero or parallel to `forward`, so any sideways axis will do.
    if (x == Vec3(0))
        x = AnyPerpendicular(z);
    return glm::normalize(glm::quat_cast(Mat3(x, glm::cross(z, x), z)));
}

Quat FromToRotation(Vec3 from, Vec3 to) {
    const Vec3 a = Normalized(from);
    const Vec3 b = Normalized(to);
    const float cosine = glm::dot(a, b);
    // For opposite directions both 1 + cosine and the cross product vanish and leave no axis, so
    // one is picked for the half turn.
    if (cosine < -0.999999f)
        return AngleAxis(180, AnyPerpendicular(a));
    // Normalizing halves the angle: at 90 degrees, (1, axis) becomes (0.707, 0.707 * axis), which
    // is a 90 degree turn.
    return glm::normalize(Quat(1 + cosine, glm::cross(a, b)));
}

float AngleBetween(Quat a, Quat b) {
    // q and -q are the same rotation, hence the abs. The min keeps rounding from pushing acos
    // outside its domain.
    const float cosine = std::min(std::abs(glm::dot(a, b)), 1.0f);
    return cosine > 0.999999f ? 0.0f : 2 * std::acos(cosine) * RAD_TO_DEG;
}

Quat RotateTowards(Quat from, Quat to, float maxDegrees) {
    const float angle = AngleBetween(from, to);
    // For 90 degrees apart and a limit of 30, this goes a third of the way.
    return angle <= maxDegrees ? to : glm::normalize(glm::slerp(from, to, maxDegrees / angle));
}

float PerlinNoise(Vec2 point) {
    return Clamp01(0.5f + 0.5f * glm::perlin(point));
}
float SimplexNoise(Vec3 point) {
    return glm::simplex(point);
}

Pose Pose::Inverse() const {
    // The conjugate is the inverse only for a unit quaternion.
    const Quat inverse = glm::conjugate(rotation);
    return {inverse * -position, inverse};
}

Mat4 Pose::Matrix(Vec3 scale) const {
    const Mat3 axes = glm::mat3_cast(rotation);
    return {Vec4(axes[0] * scale.x, 0), Vec4(axes[1] * scale.y, 0), Vec4(axes[2] * scale.z, 0),
            Vec4(position, 1)};
}
