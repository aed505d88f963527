// Puts a finished picture on the screen, through the screen effects.
#pragma once

#include "Engine/Render/Gl/Blur.h"
#include "Engine/Render/Passes/View.h"
#include "Engine/Render/ScreenEffects.h"

#include <map>

class EffectsPass {
public:
    EffectsPass();

    // `lastEye` is where the view was a frame ago.
    void Draw(const Gl::Target& picture, const ScreenEffects& effects, const View& view,
              const Pose& lastEye);

private:
    void DrawGlow(const Gl::Target& picture);

    Gl::Program _glowProgram{"glow.glsl"};
    std::map<std::vector<std::string>, Gl::Program> _variants;
    Gl::Blur _blur;
    Gl::Target _glow;
};
