// The city's street plan: a square grid of blocks around the origin, with a road on every side of
// each. Columns run along +x and rows along +z.
#pragma once

#include "Core/Math.h"

#include <vector>

namespace CityPlan {

enum class Use { Houses, Towers, Park, Square, CarPark, StuntLot };

inline constexpr int BLOCKS = 6;
inline constexpr float ROAD_WIDTH = 18;
inline constexpr float BLOCK_SIZE = 58;
inline constexpr float PITCH = ROAD_WIDTH + BLOCK_SIZE;
// From the origin to the wall around it all.
inline constexpr float HALF_SIZE = (BLOCKS * PITCH + ROAD_WIDTH) / 2;
inline constexpr float LANE = 2.3f; // from the centre line to the middle of the inner lane

Use UseOf(IVec2 block);

// The centre line of road 0..BLOCKS, along either axis.
constexpr float Road(float index) {
    return (index - BLOCKS / 2.0f) * PITCH;
}

inline Vec3 CenterOf(IVec2 block) {
    return {Road(float(block.x) + 0.5f), 0, Road(float(block.y) + 0.5f)};
}

// Twelve places on the avenue that leads to the square.
std::vector<Pose> StartingPlaces();
// The middle of every junction.
std::vector<Vec3> Junctions();

} // namespace CityPlan
