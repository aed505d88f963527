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
    // As Draw does, but for a pixel that the next Draw covers, and with every renderer of the
    // view's layers, wherever it is, in each state that it can take: as a ghost, highlighted, in
    // and out of the sun's shadow, of the lamps' reach and of a reflection probe; and each kind of
    // sprite. One triangle of each, so that the shaders and their state are made, and the meshes
    // uploaded.
    void Prepare(const View& view, Gl::Target* target, int samples = 0);

private:
    struct Light {
        std::optional<SunShadow> shadow;
        std::vector<const PointLight*> lamps;
        Gl::Defines constants;
    };

    // The shadow map, and where the drawing goes.
    Light Begin(const View& view, Gl::Target* target, int samples);
    void Gather(const View& view, const Light& light);
    void GatherEverything(const View& view, const Light& light);
    void AddDecals(const DrawList::Key& key, const MeshRenderer& renderer,
                   const std::function<void(const DrawList::Key&)>& add);
    void DrawGhostDepths(const View& view);
    void DrawCalls(const View& view, bool opaque);
    void DrawCall(const DrawList::Call& call) const;

    ShadowPass _shadows;
    ViewUniforms _uniforms;
    SurfaceShader _surfaces;
    Sprites _sprites;
    Gl::Variants _sky{"sky.glsl"};
    std::vector<VisibleRenderer> _visible;
    DrawList _list;
    bool _preparing = false;
    std::deque<Material> _ghosts; // while preparing
};
