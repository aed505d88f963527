// A soft dark patch in its object's xz plane, drawn at every quality. Put it under a car, where the
// tyres meet the ground, and fade it as the car takes off.
#pragma once

#include "Engine/Render/Listed.h"

class BlobShadow : public Listed<BlobShadow> {
public:
    // The width and length of what casts it.
    explicit BlobShadow(Vec2 size) : size(size) {}

    Vec2 size;
    float strength = 1;
};
