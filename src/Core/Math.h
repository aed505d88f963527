// Vectors, rotations and the small functions that go with them.
//
// Space is left-handed: x right, y up, z forward, in metres. Angles are in degrees unless a name
// says otherwise. Euler angles apply about z, then x, then y.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <string>

// All of these start as zero, or as the identity.
using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using IVec2 = glm::ivec2;
using Quat = glm::quat; // constructed as (w, x, y, z)
using Mat3 = glm::mat3;
using Mat4 = glm::mat4;

inline constexpr float PI = 3.14159265358979f;
inline constexpr float DEG_TO_RAD = 0.017453292f;
inline constexpr float RAD_TO_DEG = 57.29578f;

namespace Axis {
inline constexpr Vec3 RIGHT{1, 0, 0};
inline constexpr Vec3 UP{0, 1, 0};
inline constexpr Vec3 FORWARD{0, 0, 1};
} // namespace Axis

inline float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

// Not clamped.
template <class T>
T Lerp(const T& from, const T& to, float t) {
    return from + (to - from) * t;
}

// Where `value` lies between `from` and `to`, held to 0..1.
inline float InverseLerp(float from, float to, float value) {
    return from == to ? 0.0f : Clamp01((value - from) / (to - from));
}

inline float SmoothStep(float t) {
    t = Clamp01(t);
    return t * t * (3 - 2 * t);
}

// The share of a gap to close in `seconds` so that it decays by e every 1 / `rate` seconds,
// whatever the frame rate.
inline float Damping(float rate, float seconds) {
    return 1 - std::exp(-rate * seconds);
}

float MoveTowards(float from, float to, float maxStep);
Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep);
bool Approximately(float a, float b);

// The shortest turn from one angle to another, in -180..180.
float DeltaAngle(float from, float to);

inline float SqrLength(Vec3 v) {
    return glm::dot(v, v);
}

// Zero for a vector too short to have a direction.
Vec3 Normalized(Vec3 v);
Vec3 ClampLength(Vec3 v, float maxLength);
Vec3 ProjectOnPlane(Vec3 v, Vec3 unitNormal);

bool IsFinite(Vec3 v);
bool IsFinite(Quat q);

// "(1.00, 2.00, 3.00)"
std::string ToString(Vec3 v);

Quat FromEuler(Vec3 degrees);
// Each angle in 0..360.
Vec3 ToEuler(Quat rotation);
Quat AngleAxis(float degrees, Vec3 axis);
// The rotation's Euler angle about y, alone.
Quat YawOnly(Quat rotation);
// Turns +z to `forward`, with +y as near to `up` as that allows.
Quat LookRotation(Vec3 forward, Vec3 up = Axis::UP);
Quat FromToRotation(Vec3 from, Vec3 to);
float AngleBetween(Quat a, Quat b);
Quat RotateTowards(Quat from, Quat to, float maxDegrees);

// Smooth noise in 0..1.
float PerlinNoise(Vec2 point);
// Smooth noise in -1..1.
float SimplexNoise(Vec3 point);

struct Pose {
    Vec3 position;
    Quat rotation;

    Vec3 Right() const { return rotation * Axis::RIGHT; }
    Vec3 Up() const { return rotation * Axis::UP; }
    Vec3 Forward() const { return rotation * Axis::FORWARD; }

    Vec3 operator*(Vec3 point) const { return position + rotation * point; }
    Pose operator*(const Pose& local) const {
        return {*this * local.position, rotation * local.rotation};
    }
    Pose Inverse() const;
    Mat4 Matrix(Vec3 scale = Vec3(1)) const;
};

struct Ray {
    Vec3 origin;
    Vec3 direction; // unit length

    Vec3 At(float distance) const { return origin + direction * distance; }
};
