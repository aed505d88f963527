#include "Vehicle/PlayerControls.h"

#include "Core/Curve.h"
#include "Platform/Input.h"

namespace {

// Full locks per second over m/s. At speed a tap is a nudge, and a turn needs a hold.
const Curve TURN_IN_RATE{{0, 7}, {20, 5}, {60, 3.2f}};
constexpr float RETURN_RATE = 9;

float Held(Key one, Key other) {
    return Input::IsHeld(one) || Input::IsHeld(other) ? 1 : 0;
}

} // namespace

DriveInputs PlayerControls::Read(float seconds, float speed) {
    const float keys = Held(Key::Right, Key::D) - Held(Key::Left, Key::A);
    const float wanted = keys != 0 ? keys : steerButtons;
    const float rate = wanted * _rampedSteer < 0 || wanted == 0
                           ? RETURN_RATE
                           : TURN_IN_RATE.At(speed) * (keys != 0 ? 1 : steeringSensitivity);
    _rampedSteer = MoveTowards(_rampedSteer, wanted, rate * seconds);

    const float steer = _rampedSteer + onScreen.steer * steeringSensitivity + scripted.steer;
    const float space = Input::IsHeld(Key::Space) ? 1 : 0;
    return {
        .throttle = Clamp01(Held(Key::Up, Key::W) + onScreen.throttle + scripted.throttle),
        .brake = Clamp01(Held(Key::Down, Key::S) + onScreen.brake + scripted.brake),
        .steer = std::clamp(steer, -1.0f, 1.0f),
        .handbrake = Clamp01(space + onScreen.handbrake + scripted.handbrake),
        .clutch = Clamp01(onScreen.clutch + scripted.clutch),
    };
}
