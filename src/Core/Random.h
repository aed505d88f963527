// Random numbers for things that need not be the same on every device.
#pragma once

namespace Random {

// In [min, max); `min` when the two are equal.
int Range(int min, int max);
float Range(float min, float max);

} // namespace Random
