#include "Vehicle/PlayerControls.h"

#include "Core/Curve.h"
#include "Platform/Input.h"

namespace {

// Full locks per second over m/s. At speed a tap is a nudge, and a turn needs a hold.
const Curve TURN_IN_RATE{{0, 7}, {20, 5}, {60, 3.2f}};
constexpr float RETURN_RATE = 9;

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
    const float wanted = keys.steer != 0 ? keys.steer : steerButtons;
    const float rate = wanted * _rampedSteer < 0 || wanted == 0
                           ? RETURN_RATE
                           : TURN_IN_RATE.At(speed) * (keys.steer != 0 ? 1 : steeringSensitivity);
    _rampedSteer = MoveTowards(_rampedSteer, wanted, rate * seconds);

    const float steer = _rampedSteer + onScreen.steer * steeringSensitivity + scripted.steer;
    return {
        .throttle = Clamp01(keys.throttle + onScreen.throttle + scripted.throttle),
        .brake = Clamp01(keys.brake + onScreen.brake + scripted.brake),
        .steer = std::clamp(steer, -1.0f, 1.0f),
        .handbrake = Clamp01(keys.handbrake + onScreen.handbrake + scripted.handbrake),
        .clutch = Clamp01(onScreen.clutch + scripted.clutch),
    };
}
