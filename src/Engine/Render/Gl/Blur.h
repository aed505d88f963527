// Small, soft copies of a picture: the glow of bloom, and the world behind panels.
#pragma once

#include "Engine/Render/Gl/Program.h"
#include "Engine/Render/Gl/Target.h"

namespace Gl {

class Blur {
public:
    // Each pass reaches further than the last. Blending and the depth test must be off. Drawing is
    // left going to `picture`.
    void Apply(Target& picture, int passes);

private:
    Program _program{"blur.glsl"};
    Target _scratch;
};

class PanelBackdrop {
public:
    // Binds a blurred copy of what is on the screen, bottom row first; false when the settings
    // have the blur off. Call it before drawing the interface: it switches blending and the depth
    // and scissor tests off, changes the program, and leaves drawing going to the screen.
    bool Bind(int unit);

private:
    void Capture();

    Blur _blur;
    Target _quarter, _picture;
    double _capturedAt = -1;
};

} // namespace Gl
