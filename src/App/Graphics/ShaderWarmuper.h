// Compiles shaders ahead of their first use, a few milliseconds' worth each frame.
#pragma once

#include "Engine/Render/Material.h"
#include "Engine/Scene/Routine.h"

// One material for each shader variant.
struct ShaderCollection {
    std::vector<Material> variants;
};

class ShaderWarmuper {
public:
    static constexpr std::string_view COLLECTION_KEY = "GlobalShaders";

    // For the scene's atmosphere. Throws when the collection is missing or a shader is broken.
    static Routine WarmupShaders();

    // Less time while frames are tight, more while they have room.
    static int NextBudgetMs(int budgetMs, float lastFrameMs, float idealFrameMs);
};
