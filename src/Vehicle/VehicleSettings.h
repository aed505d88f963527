// Switches that hold for every car.
#pragma once

namespace VehicleSettings {

// Off, skidding tyres give no smoke.
inline bool smoke = true;

} // namespace VehicleSettings
