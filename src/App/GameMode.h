// What a room plays, and whether others can join. Sent and stored as these numbers.
#pragma once

#include <cstdint>

enum class GameMode : int32_t {
    Procedural = 0, // a course from the seed chosen in the lobby
    CustomMap = 1,  // a player's map, sent to the room
    Infinity = 2,   // the numbered levels
    FreeDrive = 3,  // the city
};

enum class VurevoMode : int32_t { Offline = 0, Vurevo = 1 };
