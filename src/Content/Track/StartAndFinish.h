// The two ends of a generated course.
#pragma once

#include "Engine/Scene/Object.h"

namespace StartAndFinish {

// Asset keys. The platform ends at its own origin, where the first piece begins.
inline constexpr const char* START_PLATFORM = "Start Platform";
inline constexpr const char* FINISH_PLATE = "Finish Plate";

// The places of the starting grid, front row first, in the platform's space.
std::vector<Pose> GridPlaces();

void Register();

} // namespace StartAndFinish
