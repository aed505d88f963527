/*
 * Fits a box along the sun's rays around the space ahead of the eye and draws the depths of the
 * opaque casters in it. Draw gives up early, with nothing bound, when the settings or the view
 * rule out shadows. Otherwise it leaves the map bound for comparing lookups and returns the matrix
 * and texel sizes that later drawing needs.
 */
#include "Engine/Render/Passes/ShadowPass.h"

#include "Engine/Render/GraphicsSettings.h"
#include "Engine/Render/MeshDetail.h"

#include <glm/ext/matrix_clip_space.hpp>

namespace {

// How far toward the sun, beyond the shadowed space, something can be and still cast into it.
constexpr float CASTER_REACH = 120;
// What is smaller than this many texels across casts nothing that shows.
constexpr float SMALLEST_TEXELS = 4;

SunShadow Fit(const View& view, int mapSize) {
    // For a distance of 100 the radius is 55 and the center lies 45 ahead, so along the view the
    // square reaches from 10 behind the eye to 100 ahead. A map of 2048 then has texels of about
    // 0.054.
    const float radius = view.shadowDistance * 0.55f;
    const float texel = 2 * radius / float(mapSize);
    const Quat toSunSpace = glm::conjugate(LookRotation(-view.atmosphere.sky.sunDirection));
    // Moving by whole texels keeps the shadows' edges from crawling.
    const Vec3 center =
        glm::round(toSunSpace * (view.eye * Vec3(0, 0, view.shadowDistance - radius)) / texel) *
        texel;
    // The sun shines along +z here, so casters nearer to the sun have a smaller z, and
    // CASTER_REACH extends the near side.
    const Mat4 projection =
        glm::orthoLH_NO(-radius, radius, -radius, radius, -radius - CASTER_REACH, 2 * radius);
    return {projection * Pose{-center, toSunSpace}.Matrix(), texel, 1 / float(mapSize)};
}

} // namespace

std::optional<SunShadow> ShadowPass::Draw(const View& view, int unit) {
    const int mapSize = GraphicsSettings::Current().shadowMapSize;
    if (mapSize <= 0 || view.shadowDistance <= 0 || view.atmosphere.sunStrength <= 0)
        return std::nullopt;
    const SunShadow shadow = Fit(view, mapSize);

    FindVisible(view, Frustum(shadow.worldToClip), _casters);
    _list.Clear();
    MeshDetail detail;
    for (const VisibleRenderer& caster : _casters) {
        const MeshRenderer& renderer = *caster.renderer;
        // With texels of 0.054, a caster needs a diagonal of more than about 0.21.
        if (renderer.castsShadow && !renderer.material->IsTransparent() &&
            !renderer.material->overlay &&
            glm::length(renderer.WorldBounds().Size()) > SMALLEST_TEXELS * shadow.texelMetres)
            _list.Add(
                {.material = renderer.material.get(),
                 .mesh = &detail.Within(*caster.mesh, caster.ToLocal(shadow.texelMetres * 0.6f),
                                        MeshDetail::Use::Shadow)},
                renderer.GetObject().WorldMatrix(), 0);
    }
    _list.Finish();

    _map.Begin({.size = IVec2(mapSize), .color = false, .depth = true});
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths away from the sun, so that lit surfaces do not shade themselves. It
    // is switched off again below, or it would shift the scene's depths too.
    glPolygonOffset(2, 4);
    _program.Use();
    _program.Set("uWorldToClip", shadow.worldToClip);
    for (const DrawList::Call& call : _list.Calls())
        _list.Draw(call, call.key.material->cull);
    glDisable(GL_POLYGON_OFFSET_FILL);

    _map.BindDepth(unit);
    // These act on the texture just bound. With comparison on, linear filtering blends the results
    // of neighbouring comparisons, which softens the edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return shadow;
}
