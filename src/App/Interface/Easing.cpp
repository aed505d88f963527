/*
 * Computes power curves, deriving the out and in-out forms from the ease-in by mirroring it.
 */
#include "App/Interface/Easing.h"

#include <cmath>

float Easing::EaseValue(float t, EasingMode mode) {
    if (mode < EasingMode::QuadraticIn || mode > EasingMode::QuinticInOut)
        return t;
    // The modes come in threes, one three for each power.
    const int index = int(mode) - int(EasingMode::QuadraticIn);
    // CubicOut has index 4: 4 / 3 is 1, so the power is 3, and 4 % 3 is 1, the out form.
    const auto easeIn = [power = float(2 + index / 3)](float x) { return std::pow(x, power); };
    switch (index % 3) {
    case 0: return easeIn(t);
    case 1: return 1 - easeIn(1 - t);
    default: return t < 0.5f ? easeIn(2 * t) / 2 : 1 - easeIn(2 - 2 * t) / 2;
    }
}
