/*
 * Turns a draw key into GL state: a program compiled for just what the key needs, then its
 * uniforms, textures and blending. Apply asks Variant for the program, and Variant packs the
 * answers of SwitchesFor into a number and builds a program only when that number is new under the
 * current constants. SetConstants therefore has to run before the surfaces of a view. Ghosts,
 * which are highlighted or respawned surfaces, take a fixed tint and have lighting and textures
 * switched off.
 */
#include "Engine/Render/Passes/SurfaceShader.h"

#include "Engine/Render/Decal.h"
#include "Engine/Render/Gl/TextureCache.h"
#include "Engine/Render/Passes/ProbePass.h"
#include "Engine/Render/Passes/ViewUniforms.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Scene/Time.h"

namespace {

constexpr Color GHOST_TINT = Color::Hex(0x9FE8FF);
constexpr Color SELECTION_TINT = Color::Hex(0x18C8E6);
constexpr float MIRROR_SMOOTHNESS = 0.5f;

struct Switch {
    const char* define;
    bool on;
};

bool IsGhost(const DrawList::Key& key) {
    return key.highlight || key.material->keywords.Has(Keywords::RESPAWNED);
}

// A ghost does not count as additive, so its tint blends by alpha even on an additive material.
bool IsAdditive(const DrawList::Key& key) {
    return key.material->blend == Blend::Additive && !IsGhost(key);
}

// The shared empty Lightmap has null textures, so callers need no case of their own. A lightmapped
// key needs an active environment that holds its lightmapIndex.
const Lightmap& LightmapOf(const DrawList::Key& key) {
    static const Lightmap none;
    return key.lightmapped ? Environment::Active()->lightmaps[key.lightmapped->lightmapIndex]
                           : none;
}

const Texture* TextureOf(const DrawList::Key& key) {
    return (key.decal ? key.decal->texture : key.material->texture).get();
}

// The order of the list fixes each switch's bit in Variant's id: of the 17, GHOST is bit 16 and
// SHADOW_MASK bit 0. More than 32 would no longer fit the id.
auto SwitchesFor(const DrawList::Key& key) {
    const Material& material = *key.material;
    const Lightmap& lightmap = LightmapOf(key);
    const bool solid = !IsGhost(key);
    const bool lit = solid && SurfaceShader::IsLit(material);
    const bool paint = lit && material.shading == Shading::Paint;
    return std::to_array<Switch>({
        {"GHOST", !solid},
        {"LIT", lit},
        {"PAINT", paint},
        {"GLASS", lit && material.shading == Shading::Glass},
        {"MIRROR", lit && SurfaceShader::Reflects(material)},
        {"BLENDED", key.stage != DrawList::Stage::Opaque},
        {"TEXTURE", solid && TextureOf(key)},
        {"DECAL", solid && key.decal},
        {"EMISSION_MAP", solid && material.emissionMap},
        {"SNOW", lit && material.keywords.Has(Keywords::SNOW)},
        {"SCRATCHES", paint && Keywords::Global().Has(Keywords::SCRATCHES)},
        {"SHADOW", lit && key.shadowed},
        {"LAMPS", lit && key.lampLit},
        {"PROBE", lit && key.probe},
        {"LIGHTMAP", lit && lightmap.color},
        {"LIGHT_DIRECTION",
         lit && lightmap.direction && Environment::Active()->directionalLightmaps},
        {"SHADOW_MASK", lit && lightmap.shadowMask},
    });
}

void SetBlending(const DrawList::Key& key, const View& view) {
    const Material& material = *key.material;
    const bool opaque = key.stage == DrawList::Stage::Opaque;
    Gl::Switch(GL_BLEND, !opaque);
    Gl::Switch(GL_DEPTH_TEST, material.depthTest);
    // These lie on other surfaces at the same depth, so the negative offset pulls them towards the
    // eye to win the depth test.
    Gl::Switch(GL_POLYGON_OFFSET_FILL, material.overlay || key.decal || key.highlight);
    glPolygonOffset(-1.5f, -4);
    glDepthMask(opaque);
    // GL_ONE as the source factor expects colours already multiplied by alpha. When alpha holds
    // effect marks, GL_ZERO with GL_ONE leaves the mark of the surface behind untouched.
    if (IsAdditive(key))
        glBlendFunc(GL_ONE, GL_ONE);
    else if (view.marksEffects)
        glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    else
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// A null texture leaves its unit with whatever an earlier surface bound, which is why the matching
// switch in SwitchesFor is off in that case.
void BindTextures(const DrawList::Key& key) {
    const auto bind = [](const Texture* texture, int unit) {
        if (texture)
            Gl::Bind(*texture, unit);
    };
    const Lightmap& lightmap = LightmapOf(key);
    bind(TextureOf(key), ViewUniforms::TEXTURE);
    bind(key.material->emissionMap.get(), ViewUniforms::EMISSION);
    bind(lightmap.color.get(), ViewUniforms::LIGHTMAP);
    bind(lightmap.direction.get(), ViewUniforms::LIGHT_DIRECTION);
    bind(lightmap.shadowMask.get(), ViewUniforms::SHADOW_MASK);
    if (key.probe)
        ProbePass::Bind(*key.probe, ViewUniforms::PROBE);
}

// An opaque pixel's least alpha (see "marks.glsl"), or whether a blended one adds its light.
float AlphaRule(const DrawList::Key& key, const View& view) {
    if (key.stage != DrawList::Stage::Opaque)
        return IsAdditive(key);
    // Sharp surfaces get 0. Others get 0.5 when alpha holds marks and 1 when it does not.
    return key.sharp ? 0 : view.PlainAlpha();
}

void SetUniforms(const Gl::Program& program, const DrawList::Key& key, const View& view) {
    const Material& material = *key.material;
    const Color color = key.decal ? key.decal->color : material.color;
    // Without a second colour the first serves for both. A darken of 0.25 then leaves three
    // quarters of it.
    Vec4 second = (key.decal ? color : material.color2.value_or(color)).Linear();
    second *= 1 - Clamp01(material.darken);
    // Replaces the second colour after darkening, so the tint keeps its strength. A surface both
    // highlighted and respawned shows the selection tint.
    if (IsGhost(key))
        second = key.highlight ? Vec4(Vec3(SELECTION_TINT.Linear()), 1)
                               : Vec4(Vec3(GHOST_TINT.Linear()), 0.15f);
    // Wrapped in double precision before narrowing, or scrolling would turn jerky as the time
    // grows. A scroll of 0.25 at 10 seconds is 2.5 tiles, which becomes 0.5.
    const Vec2 scrolled(glm::fract(glm::dvec2(material.uvScroll) * Time::Now()));

    program.Set("uColor", color.Linear());
    program.Set("uColor2", second);
    program.Set("uFinish", Vec3(key.decal ? 0 : Clamp01(material.metallic),
                                Clamp01(material.smoothness), Clamp01(material.coatSmoothness)));
    program.Set("uEmission", Vec4(Vec3(material.emission.Linear()) * material.emissionStrength,
                                  AlphaRule(key, view)));
    program.Set("uUvTransform", Vec4(material.uvScale, material.uvOffset + scrolled));
    program.Set("uVertexTint", float(material.shading != Shading::Paint));
    program.Set("uFog", float(material.fog));
    if (key.lightmapped)
        program.Set("uLightmapTransform", key.lightmapped->lightmapScaleOffset);
    // The inverse takes world positions into the decal's own box, scaled to unit size, so no side
    // of the decal may be zero.
    if (key.decal)
        program.Set("uWorldToDecal",
                    glm::inverse(key.decal->GetObject().WorldPose().Matrix(key.decal->size)));
}

} // namespace

bool SurfaceShader::IsLit(const Material& material) {
    return material.shading != Shading::Unlit;
}

// Paint and glass always reflect. A plain lit surface does so if it is at all metallic or its
// smoothness reaches 0.5.
bool SurfaceShader::Reflects(const Material& material) {
    return IsLit(material) && (material.shading != Shading::Lit || material.metallic > 0 ||
                               material.smoothness >= MIRROR_SMOOTHNESS);
}

void SurfaceShader::SetConstants(const Gl::Defines& constants) {
    // The ids say nothing of the constants, so the table is emptied when they change, or Variant
    // would return programs built for another sky. Views with equal constants keep it.
    if (constants == _constants)
        return;
    _constants = constants;
    _bySwitches.clear();
}

void SurfaceShader::Apply(const DrawList::Key& key, const View& view) {
    const Gl::Program& program = Variant(key);
    program.Use();
    SetUniforms(program, key, view);
    BindTextures(key);
    SetBlending(key, view);
    ++Renderer::Counters().materialChanges;
}

const Gl::Program& SurfaceShader::Variant(const DrawList::Key& key) {
    const auto switches = SwitchesFor(key);
    uint32_t id = 0;
    for (const Switch& option : switches)
        id = id << 1 | uint32_t(option.on);
    // A new id inserts a null here, and the reference lets the result be stored without a second
    // lookup. An unlit, opaque, textured surface has only TEXTURE on, which is bit 10, so its id
    // is 1024.
    const Gl::Program*& program = _bySwitches[id];
    if (!program) {
        Gl::Defines defines = _constants;
        for (const Switch& option : switches)
            if (option.on)
                defines.emplace_back(option.define);
        program = &_variants.With(defines);
        // Sampler units stay with a program once set, so this is not repeated for each surface.
        ViewUniforms::Connect(*program);
    }
    return *program;
}
