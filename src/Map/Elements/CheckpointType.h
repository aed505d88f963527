// What a checkpoint does to the car that takes it. Stored in maps as these numbers.
#pragma once

#include <cstdint>

enum class CheckpointType : int32_t {
    Simple = 0,
    Teleport = 1,       // on to the next checkpoint
    Transformation = 2, // into another car
};
