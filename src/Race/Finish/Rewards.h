// What a finished race pays. No input can make a reward negative or overflow it.
#pragma once

#include "Core/Curve.h"

#include <cstdint>

namespace Rewards {

int32_t ForCourse(int32_t pieces, int32_t pricePerElement, int players);

// Money over minutes of real driving, so that a map pays for the time it takes.
struct MoneyCurve {
    Curve curve;
    float maxTime = 30;    // the curve's x at REGARD_MAX_TIME minutes
    float maxValue = 3000; // its y where it pays REGARD_MAX_TIME_VALUE
};

int32_t ForCustomMap(const MoneyCurve& money, float secondsDriven, int players);

} // namespace Rewards
