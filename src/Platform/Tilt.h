// How the player holds the device, from its accelerometer.
#pragma once

#include "Core/Math.h"

#include <optional>

namespace Tilt {

// Degrees by which the screen is turned clockwise, like a steering wheel. Nothing without a sensor.
std::optional<float> Degrees();

// The window's side: the way up, along the axes of the device held upright.
void Feed(Vec3 up);
void Reset();

} // namespace Tilt
