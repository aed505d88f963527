/*
 * Splits what a view shares by how often it changes. Sun and sky become text that Constants hands
 * to the shader compiler, while the camera, shadow, lamps and cloud movement go into a uniform
 * buffer that Bind refills. ChooseLamps picks the lamps that Bind expects, and Connect gives a
 * program's samplers the units that textures are bound to.
 */
#include "Engine/Render/Passes/ViewUniforms.h"

#include "Engine/Render/Gl/TextureCache.h"
#include "Engine/Render/Passes/CloudMap.h"
#include "Engine/Scene/Time.h"

namespace {

// Metres of travel that move the sea of cloud by one tile, and the tiles a second that clouds
// drift.
constexpr float CLOUD_TILE = 5000;
// One whole tile takes about 1667 seconds, a little under 28 minutes.
constexpr double CLOUD_DRIFT = 0.0006;

// Field for field the block in "view.glsl".
struct Block {
    // Only Mat4 and Vec4 are used, which std140 packs without padding. A new or moved field needs
    // the same change in "view.glsl".
    Mat4 worldToClip;
    Mat4 worldToShadow;
    Vec4 eye;
    Vec4 cloudShift;
    Vec4 shadow;
    // Position relative to the eye, then one over the squared range. There is no count of lamps,
    // so unused places stay zero.
    Vec4 lampPlaces[PointLight::MAX_IN_VIEW];
    Vec4 lampLights[PointLight::MAX_IN_VIEW];
};

Vec3 Light(Color color, float strength = 1) {
    return Vec3(color.Linear()) * strength;
}

// Fixed decimals make equal values give equal text, and keep a decimal point in whole numbers: 1
// becomes 1.00000.
std::string Constant(std::string_view name, Vec3 value) {
    return fmt::format("{} vec3({:.5f}, {:.5f}, {:.5f})", name, value.x, value.y, value.z);
}

} // namespace

// Any change in this text leads SurfaceShader to drop its table of programs, so values that change
// every frame, such as the eye or the time, belong in Block instead.
Gl::Defines ViewUniforms::Constants(const View& view) {
    const Atmosphere& air = view.atmosphere;
    const Sky& sky = air.sky;
    Gl::Defines defines{Constant("TO_SUN", Normalized(sky.sunDirection)),
                        Constant("SUN_LIGHT", Light(sky.sunColor, air.sunStrength)),
                        Constant("SKY_LIGHT", Light(air.skyLight)),
                        Constant("GROUND_LIGHT", Light(air.groundLight)),
                        Constant("ZENITH", sky.zenith.ToVec4()),
                        Constant("HORIZON", sky.horizon.ToVec4()),
                        Constant("CLOUD", sky.cloud.ToVec4()),
                        Constant("CLOUD_SHADE", sky.cloudShade.ToVec4()),
                        Constant("SUN_COLOR", sky.sunColor.ToVec4()),
                        fmt::format("CLOUD_COVER {:.5f}", sky.cloudCover),
                        sky.cloudSea ? "CLOUD_SEA 1.0" : "CLOUD_SEA 0.0"};
    if (sky.night)
        defines.emplace_back("NIGHT");
    if (view.toneMapping)
        defines.emplace_back("TONE_MAPPING");
    return defines;
}

void ViewUniforms::Connect(const Gl::Program& program) {
    program.Use();
    program.Set("uTexture", TEXTURE);
    program.Set("uEmissionMap", EMISSION);
    program.Set("uLightmap", LIGHTMAP);
    program.Set("uLightDirection", LIGHT_DIRECTION);
    program.Set("uShadowMask", SHADOW_MASK);
    program.Set("uProbe", PROBE);
    program.Set("uShadowMap", SHADOW);
    program.Set("uClouds", CLOUDS);
}

std::vector<const PointLight*> ViewUniforms::ChooseLamps(const View& view) {
    const Frustum frustum(view.WorldToClip());
    std::vector<const PointLight*> lamps;
    // Asking for a positive range also keeps Bind from dividing by zero.
    for (const PointLight* lamp : PointLight::All())
        if (lamp->strength > 0 && lamp->range > 0 &&
            view.layers.Has(lamp->GetObject().GetLayer()) &&
            frustum.Touches(lamp->GetObject().Position(), lamp->range))
            lamps.push_back(lamp);
    const auto distance = [&](const PointLight* lamp) {
        return SqrLength(lamp->GetObject().Position() - view.eye.position);
    };
    std::sort(lamps.begin(), lamps.end(),
              [&](const auto* a, const auto* b) { return distance(a) < distance(b); });
    // Cut only after sorting, so the nearest survive. Bind writes one array element per lamp and
    // relies on there being at most MAX_IN_VIEW.
    lamps.resize(std::min<size_t>(lamps.size(), PointLight::MAX_IN_VIEW));
    return lamps;
}

void ViewUniforms::Bind(const View& view, const std::optional<SunShadow>& shadow,
                        std::span<const PointLight* const> lamps) {
    const Atmosphere& air = view.atmosphere;
    const Vec2 drift(float(std::fmod(Time::Now() * CLOUD_DRIFT, 1)), 0);
    const Vec2 travel = Vec2(view.eye.position.x, view.eye.position.z) / CLOUD_TILE;
    // The first cloud shift follows the eye at a quarter of the speed of the second: 5000 metres
    // along x add 0.25 and 1 tile. Fields not named here start at zero.
    Block block{.worldToClip = view.WorldToClip(),
                .eye = {view.eye.position, air.fogDensity},
                .cloudShift = {drift + travel * 0.25f, drift + travel}};
    if (shadow) {
        // Halves and then shifts clip space, so that -1 to 1 becomes the 0 to 1 of texture
        // coordinates and depth.
        block.worldToShadow = Pose{Vec3(0.5f)}.Matrix(Vec3(0.5f)) * shadow->worldToClip;
        block.shadow = {shadow->texelMetres, shadow->texelUv, 0, 0};
    }
    for (size_t i = 0; i < lamps.size(); ++i) {
        const PointLight& lamp = *lamps[i];
        block.lampPlaces[i] = {lamp.GetObject().Position() - view.eye.position,
                               1 / (lamp.range * lamp.range)};
        block.lampLights[i] = {Light(lamp.color, lamp.strength), !lamp.baked};
    }
    // This also binds the buffer to the general target, which glBufferData then fills. Fresh
    // storage each time spares waiting for draws that still read the old.
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, _buffer);
    glBufferData(GL_UNIFORM_BUFFER, sizeof block, &block, GL_STREAM_DRAW);
    BindClouds(air.sky);
}

void ViewUniforms::BindClouds(const Sky& sky) {
    // Only the sun's compass direction counts, so a sun that merely climbs does not cause a
    // repaint: (0.6, 0.8, 0) gives (1, 0).
    const Vec3 level = Normalized(ProjectOnPlane(sky.sunDirection, Axis::UP));
    const Vec2 toSun(level.x, level.z);
    if (!_clouds || toSun != _cloudsLitFrom) {
        _clouds = MakeTexture(PaintCloudMap(toSun), {.mipmaps = false});
        _cloudsLitFrom = toSun;
    }
    Gl::Bind(*_clouds, CLOUDS);
}
