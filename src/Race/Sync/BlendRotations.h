// The cheap blend that the car messages' easing is tuned to.
#pragma once

#include "Core/Math.h"

// Linear and then normalised, the short way round.
inline Quat BlendRotations(Quat from, Quat to, float t) {
    return glm::normalize(from * (1 - t) + (glm::dot(from, to) < 0 ? -to : to) * t);
}
