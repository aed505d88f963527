// A lamp that shines every way and casts no shadow. Each surface is lit by the few nearest to the
// camera, so light a whole street with a lightmap or with glowing patches instead.
#pragma once

#include "Core/Color.h"
#include "Engine/Render/Listed.h"

class PointLight : public Listed<PointLight> {
public:
    static constexpr int MAX_IN_VIEW = 4;

    // The light fades from `strength`, where 1 is about as bright as the sun, to none at `range`.
    PointLight(Color color, float strength, float range)
        : color(color), strength(strength), range(range) {}

    Color color;
    float strength;
    float range;
    // Already in the lightmaps, so it lights only what has none.
    bool baked = false;
};
