// Comparisons with a tolerance: EXPECT_TRUE(Near(position, {0, 1, 0})).
#pragma once

#include "Core/Math.h"

#include <gtest/gtest.h>

// Measures the straight distance, not each axis: 0.0008 off on two axes is 0.0011 apart and fails.
// NaN fails too.
inline testing::AssertionResult Near(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
    if (glm::distance(actual, expected) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << ToString(actual) << " is not " << ToString(expected);
}
