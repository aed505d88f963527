// Draws a view: the sun's shadow map, opaque surfaces, the sky behind them, and then whatever is
// blended.
#pragma once

#include "Engine/Render/Passes/Sprites.h"
#include "Engine/Render/Passes/SurfaceShader.h"
#include "Engine/Render/Passes/ViewUniforms.h"

class ScenePass {
public:
    ScenePass();

    // Into `target`, or the screen when that is null. Leaves blending and the depth test off.
    void Draw(const View& view, Gl::Target* target, int samples = 0);
    // Compiles what the material needs in sunlight.
    void WarmUp(const Material& material);

private:
    void Gather(const View& view, const std::optional<SunShadow>& shadow,
                std::span<const PointLight* const> lamps);
    void AddDecals(const DrawList::Key& key, const MeshRenderer& renderer, float distance);
    void DrawCalls(const View& view, bool opaque);
    void DrawSky(const View& view);

    ShadowPass _shadows;
    ViewUniforms _uniforms;
    SurfaceShader _surfaces;
    Sprites _sprites;
    std::optional<Gl::Program> _skies[2]; // by day and by night
    std::vector<VisibleRenderer> _visible;
    DrawList _list;
};
