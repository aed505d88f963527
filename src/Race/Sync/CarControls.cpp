/*
 * Copies a driver's controls out of a car for sending, writes received ones back within their
 * ranges, and sets from the ownership whether a car may be controlled on this device.
 */
#include "Race/Sync/CarControls.h"

#include "Engine/Multiplayer/NetView.h"
#include "Vehicle/VehicleController.h"

CarControls CarControls::Of(const VehicleController& car) {
    return {.gasInput = car.inputs.throttle,
            .brakeInput = car.inputs.brake,
            .steerInput = car.inputs.steer,
            .handbrakeInput = car.inputs.handbrake,
            .clutchInput = car.inputs.clutch,
            .gear = uint8_t(car.drivetrain.gear),
            .direction = car.drivetrain.direction == 1,
            .changingGear = car.drivetrain.changingGear,
            .lowBeamHeadLightsOn = car.lowBeamsOn};
}

void CarControls::ApplyTo(VehicleController& car) const {
    car.inputs = {.throttle = Clamp01(gasInput),
                  .brake = Clamp01(brakeInput),
                  .steer = std::clamp(steerInput, -1.0f, 1.0f),
                  .handbrake = Clamp01(handbrakeInput),
                  .clutch = Clamp01(clutchInput)};
    // A received gear can be as high as 255, so it is capped at the last one this car has: with 6
    // gears, at 5.
    car.drivetrain.gear = std::min(int(gear), car.GetHandling().gears - 1);
    car.drivetrain.direction = direction ? 1 : -1;
    car.drivetrain.changingGear = changingGear;
    car.lowBeamsOn = lowBeamHeadLightsOn;
}

void GiveControlToOwner(const NetView& view, VehicleController& car) {
    if (view.Id() == 0 || view.ownership != Ownership::Fixed)
        return;
    // The two flags are kept opposite, so exactly one of them is true.
    car.canControl = view.IsOwner();
    car.externalController = !view.IsOwner();
}
