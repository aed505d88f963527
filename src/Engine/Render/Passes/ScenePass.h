// Draws a view: the sun's shadow map, opaque surfaces, the sky behind them, and then whatever is
// blended.
#pragma once

#include "Engine/Render/Passes/Sprites.h"
#include "Engine/Render/Passes/SurfaceShader.h"
#include "Engine/Render/Passes/ViewUniforms.h"

class ScenePass {
public:
    // Into `target`, or the screen when that is null. Leaves blending and the depth test off.
    void Draw(const View& view, Gl::Target* target, int samples = 0);

private:
    void Gather(const View& view, const std::optional<SunShadow>& shadow,
                std::span<const PointLight* const> lamps);
    void AddDecals(const DrawList::Key& key, const MeshRenderer& renderer, float distance);
    void DrawGhostDepths(const View& view);
    void DrawCalls(const View& view, bool opaque);

    ShadowPass _shadows;
    ViewUniforms _uniforms;
    SurfaceShader _surfaces;
    Sprites _sprites;
    Gl::Variants _sky{"sky.glsl"};
    std::vector<VisibleRenderer> _visible;
    DrawList _list;
};
