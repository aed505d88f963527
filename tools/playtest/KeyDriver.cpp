#include "KeyDriver.h"

#include "Engine/Physics/Physics.h"
#include "Engine/Render/Camera.h"
#include "Platform/Input.h"
#include "Vehicle/VehicleController.h"

namespace {

constexpr Key KEYS[] = {Key::Left, Key::Right, Key::Up, Key::Down};

// How far down the road a player makes out what it does, and the share of the car's brakes that
// they count on to slow for it.
constexpr float SIGHT = 260;
constexpr float BRAKING_USED = 0.5f;
// Beyond what they see they expect a bend that takes no more than this.
constexpr float BLIND_PACE = 18;
// A point counts as hidden behind this many metres of what stands before it.
constexpr float SEEN_WITHIN = 2;
constexpr int HIDDEN_POINTS = 4; // in a row: the road goes out of sight there
// It looks for the road this far above its deck, where a car on it would show.
constexpr float LOOK_HEIGHT = 0.7f;

// How far off the wheel must be from where it wants it before it presses or lets go.
constexpr float STEER_SLACK = 0.12f;
constexpr float PACE_SLACK = 0.6f;
constexpr float BRAKE_SLACK = 2.5f;

// Its feel for the keys' steering: how it builds up while a key is held, and goes back.
constexpr float FELT_TURN_IN = 1, FELT_GROWTH = 8, FELT_RETURN = 9;

} // namespace

float KeyDriver::SafeSpeed(const VehicleController& car, const Camera& eye) const {
    const RacingLine& line = _pilot.Line();
    const float braking = 2 * BRAKING_USED * car.GetHandling().braking;
    const Vec3 from = eye.GetObject().Position();
    float safe = INFINITY, along = 0;
    int hidden = 0;
    bool leaps = false; // the road it sees ends in a jump, whose landing is built for its pace
    for (int index = _pilot.Place() + 1; index < line.Size() && along < SIGHT; ++index) {
        along += RacingLine::SPACING;
        const RacingLine::Point& point = line.At(index);
        const Vec3 spot = point.pose * Vec3(0, LOOK_HEIGHT, 0);
        const float distance = glm::distance(from, spot);
        const auto blocked = Physics::Raycast({from, Normalized(spot - from)},
                                              distance - SEEN_WITHIN, Layer::Default);
        if (!eye.Sees(spot, 1) || blocked) {
            if (++hidden == HIDDEN_POINTS)
                break;
            continue;
        }
        leaps = point.flying;
        hidden = 0;
        safe = std::min(safe, std::sqrt(point.ownLimit * point.ownLimit + braking * along));
    }
    if (!leaps)
        safe = std::min(safe, std::sqrt(BLIND_PACE * BLIND_PACE + braking * along));
    return safe;
}

void KeyDriver::Drive(const VehicleController& car, const Camera* eye, double now, float seconds) {
    _pilot.Drive(car, seconds);
    _seen.push_back({.at = now,
                     .grounded = car.IsGrounded(),
                     .speed = car.Speed(),
                     .steer = SteerAhead(car),
                     .target = eye ? daring * SafeSpeed(car, *eye) : 0});
    Feel(car.Speed(), seconds);
    while (_seen.size() > 1 && _seen[1].at <= now - REACTION_SECONDS)
        _seen.pop_front();
    if (_seen.front().at <= now - REACTION_SECONDS)
        Act(_seen.front(), now);
}

// What it sees now is what it acts on a reaction time later, so it steers for where the car will be
// by then, going on as it goes.
float KeyDriver::SteerAhead(const VehicleController& car) const {
    const Pose now = car.Body().WorldPose();
    const Vec3 spin = car.Body().AngularVelocity() * float(REACTION_SECONDS);
    const Quat turn = glm::length(spin) > 1e-4f
                          ? glm::angleAxis(glm::length(spin), Normalized(spin))
                          : Quat(1, 0, 0, 0);
    const Pose then{now.position + car.Body().Velocity() * float(REACTION_SECONDS),
                    glm::normalize(turn * now.rotation)};
    const Vec3 velocity = turn * car.Body().Velocity();
    const int place = _pilot.Line().Nearest(then.position, _pilot.Place(), _pilot.Place() + 40);
    return _pilot.SteerFrom(then, velocity, place, car.GetHandling());
}

void KeyDriver::Act(const Sight& sight, double now) {
    if (!sight.grounded) {
        LetGo(now);
        return;
    }
    const float error = sight.steer - _feltSteer;
    const bool right = error > STEER_SLACK || (_held[RIGHT].down && error > -STEER_SLACK / 2);
    const bool left = error < -STEER_SLACK || (_held[LEFT].down && error < STEER_SLACK / 2);
    Set(RIGHT, right && sight.steer > 0, now);
    Set(LEFT, left && sight.steer < 0, now);

    const float spare = sight.target - sight.speed;
    const bool braking = spare < -BRAKE_SLACK || (_held[DOWN].down && spare < -PACE_SLACK);
    Set(DOWN, braking && sight.speed > 2, now);
    Set(UP, !braking && (spare > PACE_SLACK || (_held[UP].down && spare > -PACE_SLACK)), now);
}

void KeyDriver::Set(Hand hand, bool down, double now) {
    Held& held = _held[hand];
    if (held.down == down || (!down && now - held.since < SHORTEST_PRESS))
        return;
    held = {down, now};
    Input::Feed(KeyEvent{KEYS[hand], down});
}

void KeyDriver::LetGo(double now) {
    for (int hand = 0; hand < HANDS; ++hand)
        Set(Hand(hand), false, now);
}

void KeyDriver::Feel(float speed, float seconds) {
    const float side = float(_held[RIGHT].down) - float(_held[LEFT].down);
    _feltHeld = side != 0 && side == _feltSide ? _feltHeld + seconds : 0;
    _feltSide = side;
    const float lock = speed < 15 ? 1 : std::max(0.8f, 1 - 0.2f * (speed - 15) / 25);
    const float rate =
        side != 0 && side * _feltSteer >= 0 ? FELT_TURN_IN + FELT_GROWTH * _feltHeld : FELT_RETURN;
    _feltSteer = MoveTowards(_feltSteer, side * lock, rate * seconds);
}
