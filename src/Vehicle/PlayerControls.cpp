#include "Vehicle/PlayerControls.h"

#include "Core/Curve.h"
#include "Platform/Input.h"

namespace {

// Keys and arrows are on or off, so the steering they ask for builds up the longer they are held:
// a tap is a correction, a hold a turn. In full locks per second, and per second held.
constexpr float TURN_IN_RATE = 1;
constexpr float TURN_IN_GROWTH = 8;
constexpr float RETURN_RATE = 9;
// The share of the lock that they reach, over m/s: at speed no more than the tyres can carry with
// room to spare, so that holding a key through a bend does not slide the car into its rail.
const Curve DIGITAL_LOCK{{0, 1}, {15, 1}, {40, 0.8f}};

float Held(Key one, Key other) {
    return PlayerControls::readsKeys && (Input::IsHeld(one) || Input::IsHeld(other)) ? 1 : 0;
}

} // namespace

DriveInputs PlayerControls::Keys() {
    return {.throttle = Held(Key::Up, Key::W),
            .brake = Held(Key::Down, Key::S),
            .steer = Held(Key::Right, Key::D) - Held(Key::Left, Key::A),
            .handbrake = Input::IsHeld(Key::Space) ? 1.0f : 0.0f};
}

DriveInputs PlayerControls::Read(float seconds, float speed) {
    const DriveInputs keys = Keys();
    const float side = keys.steer != 0 ? keys.steer : steerButtons;
    _heldFor = side == _heldSide ? _heldFor + seconds : 0;
    _heldSide = side;
    float rate = RETURN_RATE;
    if (side != 0 && side * _rampedSteer >= 0)
        rate = (TURN_IN_RATE + TURN_IN_GROWTH * _heldFor) *
               (keys.steer != 0 ? 1 : steeringSensitivity);
    _rampedSteer = MoveTowards(_rampedSteer, side * DIGITAL_LOCK.At(speed), rate * seconds);

    const float steer = _rampedSteer + onScreen.steer * steeringSensitivity + scripted.steer;
    return {
        .throttle = Clamp01(keys.throttle + onScreen.throttle + scripted.throttle),
        .brake = Clamp01(keys.brake + onScreen.brake + scripted.brake),
        .steer = std::clamp(steer, -1.0f, 1.0f),
        .handbrake = Clamp01(keys.handbrake + onScreen.handbrake + scripted.handbrake),
        .clutch = Clamp01(onScreen.clutch + scripted.clutch),
    };
}
