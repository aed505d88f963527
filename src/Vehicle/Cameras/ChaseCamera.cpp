#include "Vehicle/Cameras/ChaseCamera.h"

#include "Engine/Render/Camera.h"
#include "Engine/Scene/Time.h"
#include "Vehicle/VehicleController.h"
#include "Vehicle/VehicleScene.h"

namespace {

// The camera hangs from a pivot just over the roof.
constexpr float PIVOT_ABOVE_ROOF = 0.5f;
constexpr float DISTANCE_BEHIND_TAIL = 4.6f;
constexpr float ELEVATION = 13; // degrees
constexpr float LOOK_DOWN = 12;

// Speed widens the view; the camera closes in to keep the car about the same size.
constexpr float FAST = 65;
constexpr float FOV_AT_REST = 58, FOV_WHEN_FAST = 76;
constexpr float DISTANCE_WHEN_FAST = 0.9f;
// Metres that it falls back for each m/s that the car has just gained.
constexpr float SURGE = 0.13f;

// Per second.
constexpr float TILT_RATE = 11, HEADING_RATE = 6, FLYING_RATE = 2.2f;
constexpr float LEAN_SHARE = 0.45f;
constexpr float HOP_SECONDS = 0.25f;
// How far it looks along the course and not the nose: what makes a drift show.
constexpr float COURSE_SHARE = 0.6f;

constexpr float ORBIT_REST_SECONDS = 1;
constexpr float REVERSE_VIEW_SPEED = 9;
constexpr float CLEARANCE = 0.45f;

} // namespace

void ChaseCamera::Orbit(Vec2 drag) {
    _orbit.x = DeltaAngle(0, _orbit.x + drag.x * OrbitSpeed.x);
    _orbit.y = std::clamp(_orbit.y - drag.y * OrbitSpeed.y, -15.0f, 60.0f);
    _sinceOrbit = 0;
}

void ChaseCamera::OnLateFrame() {
    const VehicleController* car = VehicleScene::ActiveVehicle();
    if (!car)
        return;
    if (_followed.Get() != car)
        StartBehind(*car);
    const float seconds = Time::Delta();
    const float speed = glm::length(car->Body().Velocity());
    _pace = Lerp(_pace, speed, Damping(2, seconds));
    TurnWith(*car, seconds);
    SettleOrbit(*car, seconds);

    const Handling& handling = car->GetHandling();
    const float rush = SmoothStep(_pace / FAST);
    const float distance =
        (handling.length / 2 + DISTANCE_BEHIND_TAIL) * Lerp(1.0f, DISTANCE_WHEN_FAST, rush) +
        std::clamp(SURGE * (speed - _pace), -0.7f, 1.5f);
    const Vec3 middle = car->GetObject().PointToWorld({0, handling.height / 2, 0});
    const Vec3 pivot = middle + _frame * Axis::UP * (handling.height / 2 + PIVOT_ABOVE_ROOF);

    const float yaw = lookBack ? 180 : _orbit.x, pitch = lookBack ? 0 : _orbit.y;
    const float lean = _lean * std::cos(yaw * DEG_TO_RAD);
    const Quat boom = _frame * FromEuler({ELEVATION + pitch, yaw, 0});
    const Vec3 position = KeepClear(middle, pivot - boom * Axis::FORWARD * distance, seconds);
    GetObject().SetWorldPose({position, _frame * FromEuler({LOOK_DOWN + pitch - lean, yaw, 0})});
    if (Camera* camera = GetObject().Get<Camera>())
        camera->fieldOfView = Lerp(FOV_AT_REST, FOV_WHEN_FAST, rush);
}

void ChaseCamera::StartBehind(const VehicleController& car) {
    _followed = car;
    _frame = car.GetObject().Rotation();
    _pace = glm::length(car.Body().Velocity());
    _reach = 1;
    _lean = 0;
    if (AutoTurn)
        _orbit = {};
}

// Tilt and heading are eased one after the other, each by the shortest turn, so there is no
// attitude at which the view could flip.
void ChaseCamera::TurnWith(const VehicleController& car, float seconds) {
    const Pose pose = car.GetObject().WorldPose();
    const Vec3 velocity = car.Body().Velocity();
    const bool flying = car.AirTime() > HOP_SECONDS;

    Vec3 wantedUp = pose.Up();
    Vec3 heading = pose.Forward();
    if (flying) {
        // Looks down a little as it falls, towards where it will land.
        const Vec3 level = ProjectOnPlane(velocity, Axis::UP);
        const float dive =
            std::clamp(-velocity.y / std::max(glm::length(level), 10.0f), -0.3f, 0.6f);
        wantedUp = Normalized(Axis::UP + Normalized(level) * (0.5f * dive));
        heading = SqrLength(level) > 9 ? Normalized(level) : _frame * Axis::FORWARD;
    } else {
        heading =
            Lerp(heading, Normalized(velocity), COURSE_SHARE * InverseLerp(3, 12, car.Speed()));
    }

    const Quat tilt = FromToRotation(_frame * Axis::UP, wantedUp);
    _frame = glm::slerp(Quat(), tilt, Damping(flying ? FLYING_RATE : TILT_RATE, seconds)) * _frame;
    const Vec3 ahead = glm::conjugate(_frame) * heading;
    const float turn = std::atan2(ahead.x, ahead.z) * RAD_TO_DEG * std::hypot(ahead.x, ahead.z);
    const float share = Damping(flying ? FLYING_RATE : HEADING_RATE, seconds);
    _frame = glm::normalize(_frame * AngleAxis(turn * share, Axis::UP));

    // In a loop the frame trails the car. That keeps the camera off the road behind, but it has to
    // lift its eyes to see the road ahead.
    const float climb = flying ? 0 : std::asin(std::clamp(ahead.y, 0.0f, 0.5f)) * RAD_TO_DEG;
    _lean = Lerp(_lean, LEAN_SHARE * climb, Damping(6, seconds));
}

void ChaseCamera::SettleOrbit(const VehicleController& car, float seconds) {
    _sinceOrbit += seconds;
    if (!AutoTurn || _sinceOrbit < ORBIT_REST_SECONDS || _pace < 2)
        return;
    const bool reversing =
        car.Speed() < -REVERSE_VIEW_SPEED && car.drivetrain.direction < 0 && car.IsGrounded();
    const Vec2 gap(DeltaAngle(_orbit.x, reversing ? 180 : 0), -_orbit.y);
    _orbit += gap * Damping(3, seconds);
}

// Jumps in front of whatever would hide the car, and eases out again.
Vec3 ChaseCamera::KeepClear(Vec3 pivot, Vec3 wanted, float seconds) {
    const float distance = glm::distance(pivot, wanted);
    const Ray ray{pivot, (wanted - pivot) / distance};
    const auto hit = Physics::Raycast(ray, distance + CLEARANCE, Layer::Default);
    const float free = hit ? std::max(hit->distance - CLEARANCE, 0.0f) / distance : 1;
    _reach = std::min(free, Lerp(_reach, 1.0f, Damping(3, seconds)));
    Vec3 position = ray.At(distance * _reach);

    // A surface that the ray only grazes would still cut through the near plane.
    const Vec3 down = _frame * -Axis::UP;
    if (const auto floor = Physics::Raycast({position, down}, CLEARANCE, Layer::Default))
        position -= down * (CLEARANCE - floor->distance);
    return position;
}
