/*
 * Adds up driving time one physics step at a time, leaving out steps in which the player seems to
 * be away. Two idle clocks decide that, one for standing or untouched controls and one for
 * unchanging inputs. ResetTimer clears the total but not these clocks.
 */
#include "Race/Finish/MoneyCounter.h"

#include "Engine/Physics/Rigidbody.h"
#include "Engine/Scene/Time.h"
#include "Vehicle/VehicleController.h"
#include "Vehicle/VehicleScene.h"

namespace {

constexpr float PRESSED = 0.05f;
constexpr float MOVING_SQR_SPEED = 0.3f;
constexpr float CHANGED_INPUTS = 0.2f;

bool NoInputsPressed(const DriveInputs& inputs) {
    return std::max({inputs.throttle, inputs.brake, std::abs(inputs.steer), inputs.handbrake}) <
           PRESSED;
}

float InputsSum(const DriveInputs& inputs) {
    return inputs.throttle + inputs.brake + inputs.steer + inputs.handbrake;
}

} // namespace

void MoneyCounter::ResetTimer() {
    if (Instance)
        Instance->_timeSpent = 0;
}

void MoneyCounter::OnPhysicsStep() {
    if (const VehicleController* car = VehicleScene::ActiveVehicle())
        Count(car->inputs, car->Body().Velocity(), Time::Step() / Time::Scale());
}

void MoneyCounter::Count(const DriveInputs& inputs, Vec3 velocity, float seconds) {
    // While Afk answers true, AfkButtons is not called, so its clock and remembered sum stay as
    // they were.
    if (!Afk(inputs, velocity, seconds) && !AfkButtons(inputs, seconds))
        _timeSpent += seconds;
}

bool MoneyCounter::Afk(const DriveInputs& inputs, Vec3 velocity, float seconds) {
    const bool idle = SqrLength(velocity) < MOVING_SQR_SPEED || NoInputsPressed(inputs);
    _afkTime = idle ? _afkTime + seconds : 0;
    // The first 3 idle seconds after driving still count.
    return _afkTime > ALLOWED_AFK_TIME;
}

bool MoneyCounter::AfkButtons(const DriveInputs& inputs, float seconds) {
    const float sum = InputsSum(inputs);
    // Compared with the step before: throttle going from 0 to 1 restarts the clock, easing in by
    // 0.1 a step does not.
    const bool unchanged = std::abs(sum - std::exchange(_wasInputsSum, sum)) < CHANGED_INPUTS;
    _afkTimeButtons = unchanged ? _afkTimeButtons + seconds : 0;
    return _afkTimeButtons > ALLOWED_AFK_TIME_BUTTONS;
}
