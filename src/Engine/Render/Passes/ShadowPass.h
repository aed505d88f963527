// The sun's shadow map: one square of depths around what lies just ahead of the eye.
#pragma once

#include "Engine/Render/Gl/Program.h"
#include "Engine/Render/Gl/Target.h"
#include "Engine/Render/Passes/DrawList.h"

struct SunShadow {
    Mat4 worldToClip;
    float texelMetres;
    float texelUv;
};

class ShadowPass {
public:
    // Leaves the map bound to `unit`. Nothing when the view has no shadows.
    std::optional<SunShadow> Draw(const View& view, int unit);

private:
    Gl::Program _program{"shadow.glsl"};
    Gl::Target _map;
    std::vector<VisibleRenderer> _casters;
    DrawList _list;
};
