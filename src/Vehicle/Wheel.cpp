#include "Vehicle/Wheel.h"

#include "Engine/Assets/Assets.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Scene/Time.h"

namespace {

constexpr float GRAVITY = -Physics::GRAVITY.y;

// The ray starts well inside the body, so that it still finds a road the wheel has sunk into, and
// ends below the wheel, so that a hard landing is seen coming.
constexpr float RAY_ABOVE_HUB = 0.4f;
constexpr float RAY_BELOW_TYRE = 0.2f;
constexpr float SEAM_WIDTH = 0.15f;
constexpr float STEEPEST_GROUND = 0.45f; // cosine against the car's up

// Of the suspension distance, each way from rest.
constexpr float TRAVEL_SHARE = 0.6f;
// The rubber starts at this share of the upward travel, and carries this many g at its end.
constexpr float RUBBER_START = 0.3f;
constexpr float RUBBER_LOAD = 14;
// Per m/s. It gives back far less than it takes, which is why a landing does not bounce.
constexpr float RUBBER_LOSS = 0.9f;
constexpr float REBOUND_DAMPING = 1.7f;
// What the rubber cannot carry, a hard stop does: it lets the last of the travel close no faster
// than this, and undoes an overshoot no faster than that.
constexpr float STOP_SECONDS = 0.015f;
constexpr float STOP_RECOVERY_SPEED = 1.2f;

// The slip angles, in radians, at which a tyre gives most of its grip. The rear ones are stiffer
// and hold more, so the car runs straight and at the limit it is the nose that gives way.
constexpr float FRONT_PEAK_SLIP = 0.07f;
constexpr float REAR_PEAK_SLIP = 0.05f;
constexpr float REAR_GRIP = 1.1f;
// How much sideways grip full traction costs.
constexpr float TRACTION_COST = 0.18f;
// Below this sideways speed a tyre holds without slipping, up to this share of its grip, as rubber
// on dry road does. Without it a side load, such as a banked road's, takes a slip that the stiffer
// rear tyres need less of than the front ones, and the car would turn down the bank by itself.
constexpr float STICKING_SPEED = 0.3f;
constexpr float STICKING_SHARE = 0.75f;
// A light wheel still bites, so crests do not take the steering away.
constexpr float MIN_LOAD_SHARE = 0.35f;
// Tyres push this far below the centre of mass and not at the road: the body leans, but these tyres
// would otherwise roll it over.
constexpr float LEAN_ARM = 0.2f;

} // namespace

Wheel::Wheel(const Handling& handling, bool isFront, bool isLeft)
    : suspension{handling.suspensionTravel, handling.Spring(), handling.Damper()},
      _handling(handling),
      _restPosition(handling.track / (isLeft ? -2.0f : 2.0f), handling.wheelRadius,
                    handling.wheelbase / (isFront ? 2.0f : -2.0f)) {}

void Wheel::SetModel(std::string_view templateKey) {
    Object* model = Assets::Instantiate(templateKey, &GetObject());
    if (!model)
        return;
    if (_model) {
        _model->SetActive(false);
        _model->Destroy();
    }
    _model = model;
    OnFrame();
}

float Wheel::Lift() const {
    return (suspension.distance - _handling.suspensionTravel) / 2;
}

float Wheel::Growth() const {
    return (radiusScale - 1) * _handling.wheelRadius;
}

float Wheel::Travel() const {
    return TRAVEL_SHARE * suspension.distance;
}

float Wheel::RayHeight() const {
    return _handling.wheelRadius + RAY_ABOVE_HUB;
}

Bounds Wheel::Reach() const {
    const Vec3 foot(_restPosition.x, 0, _restPosition.z);
    return {foot - Vec3(0, Travel() + Growth() + RAY_BELOW_TYRE, 0),
            foot + Vec3(0, RayHeight(), 0)};
}

void Wheel::FindGround(const Rigidbody& body, const Pose& pose) {
    const Vec3 up = pose.Up();
    const float droop = Travel() + Lift() + Growth();
    const auto cast = [&](float ahead) -> std::optional<RayHit> {
        const Vec3 start = pose * Vec3(_restPosition.x, RayHeight(), _restPosition.z + ahead);
        const auto hit = body.Probe({start, -up}, RayHeight() + droop + RAY_BELOW_TYRE);
        return hit && glm::dot(hit->normal, up) > STEEPEST_GROUND ? hit : std::nullopt;
    };
    std::optional<RayHit> hit = collides ? cast(0) : std::nullopt;
    if (!hit && _grounded && collides && !simplified)
        hit = cast(SEAM_WIDTH);

    _stopImpulse = 0;
    _groundIsNear = hit.has_value();
    // Measured at the tyre as built, so a larger one is squeezed as if the road were higher.
    const float hanging = -Travel() - Lift();
    _compression = hit ? RayHeight() + Growth() - hit->distance : hanging;
    _grounded = _compression > hanging;
    if (hit)
        _ground = {hit->point, hit->smoothNormal,
                   hit->body ? hit->body->VelocityAt(hit->point) : Vec3(0),
                   hit->collider->material.grip, !hit->body};
}

Wheel::Push Wheel::Spring(const Rigidbody& body, float seconds) {
    _load = 0;
    if (!_grounded)
        return {};
    const float weight = _handling.mass / 4 * GRAVITY;
    const float squeeze = std::min(_compression + Lift(), Travel());
    // Gravity is in the velocity already, but the spring is about to cancel it.
    const Vec3 velocity = body.VelocityAt(_ground.point) - Physics::GRAVITY * seconds;
    const float closing = glm::dot(_ground.velocity - velocity, _ground.normal);

    const float sag = std::min(weight / _handling.Spring(), Travel());
    const float spring = suspension.spring * (squeeze + sag);
    const float damper = suspension.damper * closing * (closing < 0 ? REBOUND_DAMPING : 1);
    const float depth = InverseLerp(RUBBER_START * Travel(), Travel(), squeeze);
    const float rubber =
        RUBBER_LOAD * weight * depth * depth * std::clamp(1 + RUBBER_LOSS * closing, 0.0f, 2.0f);
    _load = std::max(spring + damper + rubber, 0.0f);
    return {_ground.normal * (_load * seconds), _ground.point};
}

bool Wheel::HoldAtBumpStop(Rigidbody& body, float seconds) {
    if (!_groundIsNear)
        return false;
    const float room = Travel() - Lift() - _compression;
    const float allowed = std::max(room / std::max(STOP_SECONDS, seconds), -STOP_RECOVERY_SPEED);
    const float excess =
        glm::dot(_ground.velocity - body.VelocityAt(_ground.point), _ground.normal) - allowed;
    if (excess <= 0 && _stopImpulse == 0)
        return false;
    const float impulse =
        std::max(excess * body.EffectiveMass(_ground.point, _ground.normal), -_stopImpulse);
    _stopImpulse += impulse;
    body.AddImpulse(_ground.normal * impulse, _ground.point);
    return true;
}

Wheel::Push Wheel::Grip(const Rigidbody& body, const Pose& pose, const Demand& demand,
                        float seconds) {
    if (!_grounded) {
        _skid = 0;
        _rollSpeed *= 1 - Clamp01(demand.lock + (demand.brake > 0 ? 2 : 0.2f) * seconds);
        return {};
    }
    const Vec3 heading = pose.rotation * Vec3(std::sin(steerAngle), 0, std::cos(steerAngle));
    const Vec3 forward = Normalized(ProjectOnPlane(heading, _ground.normal));
    const Vec3 right = glm::cross(_ground.normal, forward);
    const Vec3 point =
        pose * Vec3(_restPosition.x, _handling.centerOfMassHeight - LEAN_ARM, _restPosition.z);
    const Vec3 velocity = body.VelocityAt(point) - _ground.velocity;
    const float rolling = glm::dot(velocity, forward), sliding = glm::dot(velocity, right);

    const float share = _handling.mass / 4;
    const float load = std::max(_load + _stopImpulse / seconds, MIN_LOAD_SHARE * share * GRAVITY);
    const float limit = load * _handling.grip * _ground.grip * (IsFront() ? 1 : REAR_GRIP);
    // No force may do more than stop this corner: that is what holds a parked car dead still.
    const auto against = [&](float speed, float force) {
        return std::clamp(-speed * share / seconds, -force, force);
    };

    const float wanted = demand.drive + against(rolling, demand.brake);
    const float traction = std::clamp(wanted, -limit, limit);
    const float used = traction / limit;

    const float slipAngle = std::abs(sliding) / std::max(std::abs(rolling), 0.01f);
    const float slip = slipAngle / (IsFront() ? FRONT_PEAK_SLIP : REAR_PEAK_SLIP);
    const float sticking = STICKING_SHARE * limit * Clamp01(1 - std::abs(sliding) / STICKING_SPEED);
    const float hold = std::max(limit * slip / std::sqrt(1 + slip * slip), sticking) *
                       (1 - TRACTION_COST * used * used) *
                       Lerp(1.0f, _handling.handbrakeGrip, demand.lock);

    const float spin = demand.drive != 0 ? InverseLerp(0.9f, 1.4f, std::abs(wanted) / limit) : 0;
    const float scrub = InverseLerp(2, 6, std::abs(sliding)) * InverseLerp(0.14f, 0.3f, slipAngle);
    const float dragged = std::max(demand.lock, 0.6f * InverseLerp(1, 1.5f, demand.brake / limit));
    _skid =
        simplified ? 0 : std::max({spin, scrub, dragged * InverseLerp(1, 6, std::abs(rolling))});
    _rollSpeed = (rolling + std::copysign(8 * spin, demand.drive)) * (1 - demand.lock);
    return {(forward * traction + right * against(sliding, hold)) * seconds, point};
}

void Wheel::Reset() {
    _grounded = _groundIsNear = false;
    _skid = _rollSpeed = 0;
}

void Wheel::OnFrame() {
    if (!alignsModel)
        return;
    const float seconds = Time::Delta();
    const float wanted = std::clamp(_compression, -Travel() - Lift(), Travel() - Lift());
    _shownCompression = Lerp(_shownCompression, wanted, Damping(_grounded ? 60 : 12, seconds));
    _rollAngle = std::fmod(_rollAngle + _rollSpeed / (_handling.wheelRadius * radiusScale) *
                                            seconds * RAD_TO_DEG,
                           360.0f);

    const float side = IsLeft() ? -1 : 1;
    GetObject().SetLocalPose({_restPosition + Vec3(side * offset, _shownCompression, 0),
                              FromEuler({0, steerAngle * RAD_TO_DEG, -side * camber})});
    if (_model) {
        const float size = _handling.wheelRadius * radiusScale / MODEL_RADIUS;
        _model->SetLocalScale({widthScale * _handling.wheelWidth / MODEL_WIDTH, size, size});
        _model->SetLocalRotation(FromEuler({side * _rollAngle, IsLeft() ? 180 : 0, 0}));
    }
}
