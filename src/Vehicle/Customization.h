// Changes to a car's wheels and suspension. The values may come from other players, so each is held
// to what a car can still drive with, and one that is not finite changes nothing. The ranges hold
// those of the garage's set-up for every car, so that a car takes what the player set.
#pragma once

#include "Vehicle/VehicleController.h"

namespace Customization {

enum class Axle { Front, Rear };

// For records that need a value before they know their car.
inline constexpr Wheel::Suspension INITIAL_SUSPENSION;

void SetCamber(VehicleController& car, Axle axle, float degrees);
void SetWheelOffset(VehicleController& car, Axle axle, float metres);
void SetWheelWidthScale(VehicleController& car, Axle axle, float scale);
void SetWheelRadiusScale(VehicleController& car, Axle axle, float scale);
void SetSuspensionDistance(VehicleController& car, Axle axle, float metres);
void SetSuspensionSpring(VehicleController& car, Axle axle, float newtonsPerMetre);
void SetSuspensionDamper(VehicleController& car, Axle axle, float newtonSecondsPerMetre);

// Gives all four wheels this model; see Wheel::SetModel.
void SetWheels(VehicleController& car, std::string_view templateKey);

} // namespace Customization
