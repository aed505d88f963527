// Bakes the light of any number of lamps onto surfaces that stand still:
//
//     city.Add<PrefabLightmapData>(BakeLightmaps({.receivers = {&ground}, .lamps = lamps}));
#pragma once

#include "App/Graphics/PrefabLightmapData.h"

struct LightmapJob {
    // Each gets a lightmap of its own. No two points of a mesh may share texture coordinates;
    // their range does not matter.
    std::vector<MeshRenderer*> receivers;
    std::vector<PointLight*> lamps;
    // What the lamps cannot shine through, in world space.
    std::vector<Bounds> obstacles;
    int size = 256;
};

PrefabLightmapData::Setup BakeLightmaps(const LightmapJob& job);
