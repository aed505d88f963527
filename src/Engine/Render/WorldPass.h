// Draws what a camera sees.
#pragma once

#include "Engine/Render/Renderer.h"

class WorldPass {
public:
    // Leaves drawing going to the screen.
    void DrawToScreen(const Camera* camera);
    Image Photograph(const Camera& camera, IVec2 size, const PhotoOptions& options);
};
