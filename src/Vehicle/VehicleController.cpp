#include "Vehicle/VehicleController.h"

#include "Engine/Scene/Object.h"
#include "Engine/Scene/Time.h"
#include "Vehicle/VehicleScene.h"

namespace {

constexpr DriveInputs PARKED{.handbrake = 1};
constexpr float PEDAL_PRESSED = 0.1f;
// Below this speed the car changes direction, or holds itself still when nothing is pressed.
constexpr float CREEP_SPEED = 1;
constexpr float HOLD_AFTER_RESET = 0.15f;
constexpr float STEERING_WHEEL_DEGREES = 120;
constexpr int BUMP_STOP_PASSES = 6;

// In m/s² for the whole car.
constexpr float ENGINE_BRAKING = 0.5f;
constexpr float HANDBRAKE = 7;
constexpr float FRONT_BRAKE_SHARE = 0.6f;
// Every car drives all its wheels a little, or it would hang on any edge.
constexpr float MAIN_AXLE_SHARE = 0.7f;

// The front tyres need this many radians more than the geometry says to carve at full lock.
constexpr float STEERING_SLIP = 0.05f;
// How firmly the rate of turn is drawn to what the steering asks for, per second.
constexpr float TURN_ASSIST = 9;
// In a drift the steering chooses the angle between nose and course, up to this many radians.
constexpr float DRIFT_ANGLE = 0.55f;
// The share of full cornering by which such a slide bends the course, on top of the tyres: a drift
// has to be the tighter way round.
constexpr float DRIFT_BITE = 0.75f;
constexpr float DRIFT_MIN_SPEED = 6;
constexpr float DRIFT_FADE_SECONDS = 0.5f;
// Beyond this angle the nose is drawn back towards the course, per second.
constexpr float STRAIGHT_ANGLE = 0.1f;
constexpr float STRAIGHTENING = 3.5f;

float FrontDriveShare(Handling::Drive drive) {
    switch (drive) {
    case Handling::Drive::Front: return MAIN_AXLE_SHARE;
    case Handling::Drive::Rear: return 1 - MAIN_AXLE_SHARE;
    default: return 0.5f;
    }
}

} // namespace

VehicleController::VehicleController(const Handling& handling, Rigidbody& body,
                                     const WheelSet& wheels)
    : _handling(handling), _body(body), _wheels(wheels) {}

bool VehicleController::IsGrounded() const {
    return std::ranges::any_of(_wheels, &Wheel::IsGrounded);
}

void VehicleController::ResetMotion() {
    _body.SetVelocity({});
    _body.SetAngularVelocity({});
    inputs = {.brake = 1};
    drivetrain = {.engineRunning = drivetrain.engineRunning, .rpm = _handling.idleRpm};
    _airAssist = {};
    _speed = _drift = 0;
    _heldFor = HOLD_AFTER_RESET;
    for (Wheel* wheel : _wheels)
        wheel->Reset();
}

void VehicleController::OnCreate() {
    VehicleScene::Enlist(*this);
}

void VehicleController::OnEnabled() {
    Bounds reach;
    for (const Wheel* wheel : _wheels)
        reach.Enclose(wheel->Reach());
    _body.SetAction(this, reach);
}

void VehicleController::OnDisabled() {
    _body.SetAction(nullptr);
    for (Wheel* wheel : _wheels)
        wheel->Reset();
}

void VehicleController::OnPhysicsStep() {
    const float seconds = Time::Delta();
    if (!externalController && _heldFor <= 0) {
        TakeInputs(inputOverride ? *inputOverride
                   : canControl  ? _controls.Read(seconds, std::abs(_speed))
                                 : PARKED);
        if (IsGrounded())
            drivetrain.ChooseGear(_handling, _speed, seconds);
    }
    const float freeRevving = IsGrounded() ? inputs.clutch : 1;
    drivetrain.Rev(_handling, _speed, inputs.throttle, freeRevving, seconds);
    _drift = std::max(inputs.handbrake, _drift - seconds / DRIFT_FADE_SECONDS);
    Steer();

    if (IsGrounded())
        _airAssist.NoteGrounded(inputs);
    else if (!_body.IsKinematic())
        _airAssist.NoteFlying(_body, inputs, seconds);
}

void VehicleController::OnFrame() {
    if (!steeringWheel)
        return;
    const float before = _shownSteer;
    _shownSteer = Lerp(_shownSteer, inputs.steer, Damping(15, Time::Delta()));
    const Quat turn = AngleAxis((before - _shownSteer) * STEERING_WHEEL_DEGREES, Axis::FORWARD);
    steeringWheel->SetLocalRotation(glm::normalize(steeringWheel->LocalRotation() * turn));
}

void VehicleController::TakeInputs(DriveInputs wanted) {
    if (IsGrounded()) {
        if (wanted.throttle > PEDAL_PRESSED && _speed > -CREEP_SPEED)
            drivetrain.direction = 1;
        else if (wanted.brake > PEDAL_PRESSED && wanted.throttle <= PEDAL_PRESSED &&
                 _speed < CREEP_SPEED)
            drivetrain.direction = -1;
    }
    if (drivetrain.direction < 0)
        std::swap(wanted.throttle, wanted.brake);
    inputs = wanted;
}

void VehicleController::Steer() {
    const float lock = _handling.steerAngle * DEG_TO_RAD;
    const float carving = std::atan(_handling.CurvatureAt(_speed) * _handling.wheelbase);
    float angle = inputs.steer * std::min(carving + STEERING_SLIP * std::abs(inputs.steer), lock);

    // In a slide the front wheels point along the course by themselves, as a caster would.
    const Vec3 course = glm::conjugate(_body.Rotation()) * _body.Velocity();
    if (course.z > DRIFT_MIN_SPEED && IsGrounded()) {
        const float slide = std::atan2(course.x, course.z);
        angle += slide - std::clamp(slide, -STRAIGHT_ANGLE, STRAIGHT_ANGLE);
    }
    _wheels[FRONT_LEFT]->steerAngle = _wheels[FRONT_RIGHT]->steerAngle =
        std::clamp(angle, -lock, lock);
}

void VehicleController::OnSubstep(float seconds) {
    if (_heldFor > 0) {
        _heldFor -= seconds;
        _body.SetVelocity({});
        _body.SetAngularVelocity({});
        return;
    }

    const Pose pose = _body.WorldPose();
    float footing = 0; // the share of the wheels that touch
    Vec3 groundVelocity;
    for (Wheel* wheel : _wheels) {
        wheel->FindGround(_body, pose);
        if (wheel->IsGrounded()) {
            footing += 0.25f;
            groundVelocity = wheel->GetGround().velocity;
        }
    }
    const Vec3 velocity = _body.Velocity() - groundVelocity;
    _speed = glm::dot(velocity, pose.Forward());

    CarryOnSprings(seconds);
    if (footing > 0) {
        const Vec3 air = -pose.Up() * _handling.DownforceAt(_speed) * footing -
                         Normalized(velocity) * Resistance(_handling, _speed);
        _body.AddVelocity(air * seconds);
        HoldCourse(pose, velocity, footing, seconds);
    } else {
        _airAssist.Steady(_body, seconds);
    }
    PushWithTyres(pose, seconds);
}

// All four are worked out from the same motion before any is applied, or the first wheel would
// always carry the most and the car would pull to one side.
void VehicleController::CarryOnSprings(float seconds) {
    std::array<Wheel::Push, 4> pushes;
    for (size_t i = 0; i < pushes.size(); ++i)
        pushes[i] = _wheels[i]->Spring(_body, seconds);
    for (const Wheel::Push& push : pushes)
        _body.AddImpulse(push.impulse, push.point);

    for (int pass = 0; pass < BUMP_STOP_PASSES; ++pass) {
        bool pressed = false;
        for (Wheel* wheel : _wheels)
            pressed |= wheel->HoldAtBumpStop(_body, seconds);
        if (!pressed)
            break;
    }
}

void VehicleController::PushWithTyres(const Pose& pose, float seconds) {
    const float pull = drivetrain.Pull(_handling, _speed) * inputs.throttle * (1 - inputs.clutch);
    std::array<Wheel::Push, 4> pushes;
    for (size_t i = 0; i < pushes.size(); ++i)
        pushes[i] = _wheels[i]->Grip(_body, pose, DemandOn(*_wheels[i], pull), seconds);
    for (const Wheel::Push& push : pushes)
        _body.AddImpulse(push.impulse, push.point);
}

Wheel::Demand VehicleController::DemandOn(const Wheel& wheel, float pull) const {
    const auto share = [&](float front) { return (wheel.IsFront() ? front : 1 - front) / 2; };
    const bool coasting = inputs.throttle < PEDAL_PRESSED;
    const float pedal = coasting && std::abs(_speed) < CREEP_SPEED ? 1 : inputs.brake;
    // With the throttle down the handbrake only loosens the tail, so a drift keeps its speed.
    const float braking = pedal * _handling.braking * share(FRONT_BRAKE_SHARE) +
                          inputs.handbrake * HANDBRAKE * (1 - 0.6f * inputs.throttle) * share(0) +
                          (coasting ? ENGINE_BRAKING * share(0.5f) : 0);
    return {.drive = _handling.mass * pull * share(FrontDriveShare(_handling.drive)),
            .brake = _handling.mass * braking,
            .lock = wheel.IsFront() ? 0 : inputs.handbrake};
}

// The arcade's helping hand. Tyres alone answer late and spin the car when they let go; this turns
// it at the rate the steering asks for, and keeps a slide at an angle that the driver can hold.
void VehicleController::HoldCourse(const Pose& pose, Vec3 velocity, float footing, float seconds) {
    float grip = 0;
    for (const Wheel* wheel : _wheels)
        grip = std::max(grip, wheel->IsGrounded() ? wheel->GetGround().grip : 0);

    float wanted = inputs.steer * _handling.CurvatureAt(_speed) * _speed * std::min(grip, 1.0f);
    if (_speed > DRIFT_MIN_SPEED / 2) {
        const float slide = -std::atan2(glm::dot(velocity, pose.Right()), _speed);
        const float drift = _drift * InverseLerp(DRIFT_MIN_SPEED / 2, 2 * DRIFT_MIN_SPEED, _speed);
        const float bite = DRIFT_BITE * std::clamp(slide / DRIFT_ANGLE, -1.0f, 1.0f) * drift *
                           grip * footing * _handling.CorneringAt(_speed) / glm::length(velocity);
        _body.AddVelocity(glm::angleAxis(bite * seconds, pose.Up()) * velocity - velocity);

        const float error = inputs.steer * DRIFT_ANGLE * drift - slide;
        const float slack = STRAIGHT_ANGLE * (1 - drift);
        wanted += STRAIGHTENING * (error - std::clamp(error, -slack, slack)) *
                  InverseLerp(DRIFT_MIN_SPEED, 2 * DRIFT_MIN_SPEED, glm::length(velocity));
    }
    const float actual = glm::dot(_body.AngularVelocity(), pose.Up());
    const float firmness = TURN_ASSIST * footing * InverseLerp(2, 10, glm::length(velocity));
    _body.AddAngularVelocity(pose.Up() * ((wanted - actual) * Damping(firmness, seconds)));
}
