// What the sky and all surfaces of a view share: the block in "view.glsl", and the textures that
// stay bound while it is drawn.
#pragma once

#include "Engine/Render/Frustum.h"
#include "Engine/Render/Passes/ShadowPass.h"
#include "Engine/Render/PointLight.h"

class ViewUniforms {
public:
    enum Unit { TEXTURE, EMISSION, LIGHTMAP, LIGHT_DIRECTION, SHADOW_MASK, PROBE, SHADOW, CLOUDS };

    // The constants that "view.glsl" lists.
    static Gl::Defines Constants(const View& view);
    // Uses the program and ties its samplers to the units.
    static void Connect(const Gl::Program& program);
    // The lamps that light a view, nearest first.
    static std::vector<const PointLight*> ChooseLamps(const View& view);

    void Bind(const View& view, const std::optional<SunShadow>& shadow,
              std::span<const PointLight* const> lamps);

private:
    void BindClouds(const Sky& sky);

    Gl::Handle _buffer{Gl::Kind::Buffer};
    TexturePtr _clouds;
    Vec2 _cloudsLitFrom;
};
