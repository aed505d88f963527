/*
 * Keeps the last finite way up, normalised, and works out from it how far the screen leans; Reset
 * forgets it.
 */
#include "Platform/Tilt.h"

#include "Platform/Screen.h"

namespace Tilt {
namespace {

std::optional<Vec3> upward;

// The screen's right-hand side, along the device's axes.
Vec3 ScreenRight() {
    switch (Screen::GetOrientation()) {
    case Screen::Orientation::Landscape: return -Axis::UP;
    case Screen::Orientation::LandscapeFlipped: return Axis::UP;
    case Screen::Orientation::Portrait: return Axis::RIGHT;
    default: return -Axis::RIGHT;
    }
}

} // namespace

std::optional<float> Degrees() {
    if (!upward)
        return std::nullopt;
    // Rounding can push the product of two unit vectors past 1, where asin gives no number. A dot
    // product of -0.5 gives 30 degrees.
    return std::asin(std::clamp(-glm::dot(*upward, ScreenRight()), -1.0f, 1.0f)) * RAD_TO_DEG;
}

void Feed(Vec3 up) {
    if (IsFinite(up))
        upward = Normalized(up);
}

void Reset() {
    upward.reset();
}

} // namespace Tilt
