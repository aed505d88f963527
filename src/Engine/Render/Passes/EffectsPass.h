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
    // As Draw does, but for a pixel of the screen that the next Draw covers, so that the shaders
    // of these effects are made. Leaves the glow's target dirty.
    void Prepare(const Gl::Target& picture, const ScreenEffects& effects, const View& view);

private:
    // Ready to draw `picture` on the screen through the effects; null for a plain copy.
    const Gl::Program* Begin(const Gl::Target& picture, const ScreenEffects& effects,
                             const View& view, const Pose& lastEye);
    void DrawGlow(const Gl::Target& picture);

    Gl::Program _glowProgram{"glow.glsl"};
    Gl::Variants _variants{"effects.glsl"};
    Gl::Blur _blur;
    Gl::Target _glow;
};
