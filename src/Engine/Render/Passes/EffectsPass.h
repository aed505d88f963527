// Puts a finished picture on the screen, through the screen effects.
#pragma once

#include "Engine/Render/Gl/Blur.h"
#include "Engine/Render/Passes/View.h"
#include "Engine/Render/ScreenEffects.h"

class EffectsPass {
public:
    // `lastEye` is where the view was a frame ago.
    void Draw(const Gl::Target& picture, const ScreenEffects& effects, const View& view,
              const Pose& lastEye);

private:
    void DrawGlow(const Gl::Target& picture);

    Gl::Program _glowProgram{"glow.glsl"};
    Gl::Variants _variants{"effects.glsl"};
    Gl::Blur _blur;
    Gl::Target _glow;
};
