/*
 * Works out the gear, the revs and the acceleration from the car's speed. ChooseGear sets the gear
 * and times its change; Rev then uses the gear, and Pull weakens the drive while the change lasts,
 * so both lag behind if they run before it. The strength of the pull comes from the share of the
 * overall top speed and not from the gear.
 */
#include "Vehicle/Drivetrain.h"

#include "Core/Curve.h"

namespace {

constexpr float CHANGE_SECONDS = 0.14f;
constexpr float PULL_WHILE_CHANGING = 0.45f;
constexpr float CHANGE_UP_AT = 0.96f;  // of this gear's top speed
constexpr float CHANGE_DOWN_AT = 0.8f; // of the next lower gear's
constexpr float REVERSE_SPEED = 14;
constexpr float RESISTANCE_AT_TOP_SPEED = 0.7f;
constexpr float LAUNCH_REVS = 0.35f; // where the clutch lets the engine sit when pulling away

// The share of the car's acceleration over the share of its top speed.
const Curve PULL{{0, 1}, {0.3f, 0.95f}, {0.6f, 0.66f}, {0.9f, 0.3f}, {1, 0}};

float TopSpeedIn(const Handling& handling, int gear) {
    // The last gear reaches 1.05 times the top speed, so the engine never quite tops out there.
    // With five gears the first one ends at about 0.27 of it.
    const float share = float(std::clamp(gear + 1, 1, handling.gears)) / float(handling.gears);
    return 1.05f * handling.topSpeed * std::pow(share, 0.85f);
}

} // namespace

void Drivetrain::ChooseGear(const Handling& handling, float speed, float seconds) {
    changeLeft = std::max(changeLeft - seconds, 0.0f);
    const int before = gear;
    // Both thresholds refer to the top speed of the lower gear. If that is 50, the box changes up
    // above 48 and down below 40, and the gap keeps it from flickering between the two.
    if (direction < 0)
        gear = 0;
    else if (!changingGear && gear + 1 < handling.gears &&
             speed > CHANGE_UP_AT * TopSpeedIn(handling, gear))
        ++gear;
    else if (!changingGear && gear > 0 && speed < CHANGE_DOWN_AT * TopSpeedIn(handling, gear - 1))
        --gear;
    if (gear != before)
        changeLeft = CHANGE_SECONDS;
    changingGear = changeLeft > 0;
}

void Drivetrain::Rev(const Handling& handling, float speed, float throttle, float slip,
                     float seconds) {
    const float top = direction < 0 ? 1.2f * REVERSE_SPEED : TopSpeedIn(handling, gear);
    const float geared = std::max(Clamp01(std::abs(speed) / top), LAUNCH_REVS * throttle);
    // The freer the engine is, the more the revs follow the throttle instead of the wheels.
    const float revs = Lerp(geared, throttle, slip);
    const float wanted = engineRunning ? Lerp(handling.idleRpm, handling.maxRpm, revs) : 0;
    rpm = Lerp(rpm, wanted, Damping(Lerp(16.0f, 3.0f, slip), seconds));
}

float Drivetrain::Pull(const Handling& handling, float speed) const {
    if (!engineRunning)
        return 0;
    // Positive when moving the way the gearbox drives: -7 m/s in reverse is a pace of 0.5.
    const float pace =
        speed * float(direction) / (direction < 0 ? REVERSE_SPEED : handling.topSpeed);
    // PULL is already 0 at a pace of 1, so without this share resistance would hold the car below
    // its top speed. It fades out by 1.02.
    const float upkeep = Resistance(handling, speed) * InverseLerp(1.02f, 1, pace);
    const float pull = handling.acceleration * PULL.At(pace) + upkeep;
    return float(direction) * pull * (changingGear ? PULL_WHILE_CHANGING : 1);
}

float Resistance(const Handling& handling, float speed) {
    // Squaring loses the sign, so the result is positive in reverse too: 0.7 at top speed, 0.175
    // at half of it.
    const float pace = speed / handling.topSpeed;
    return RESISTANCE_AT_TOP_SPEED * pace * pace;
}
