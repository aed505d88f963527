// Curves from 0 to 1 that start or end gently.
#pragma once

namespace Easing {

enum class EasingMode {
    // clang-format off
    Linear,
    QuadraticIn, QuadraticOut, QuadraticInOut,
    CubicIn,     CubicOut,     CubicInOut,
    QuarticIn,   QuarticOut,   QuarticInOut,
    QuinticIn,   QuinticOut,   QuinticInOut,
    // clang-format on
};

// Any other mode is linear.
float EaseValue(float t, EasingMode mode);

} // namespace Easing
