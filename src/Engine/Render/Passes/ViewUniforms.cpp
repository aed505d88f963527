#include "Engine/Render/Passes/ViewUniforms.h"

#include "Engine/Render/Gl/TextureCache.h"
#include "Engine/Render/Passes/CloudMap.h"
#include "Engine/Scene/Time.h"

namespace {

// Metres of travel that move the sea of cloud by one tile, and the tiles a second that clouds drift.
constexpr float CLOUD_TILE = 5000;
constexpr double CLOUD_DRIFT = 0.0006;

// Field for field the block in "view.glsl".
struct Block {
    Mat4 worldToClip;
    Mat4 worldToShadow;
    Vec4 eye;
    Vec4 toSun;
    Vec4 sunLight;
    Vec4 skyLight;
    Vec4 groundLight;
    Vec4 zenith;
    Vec4 horizon;
    Vec4 cloud;
    Vec4 cloudShade;
    Vec4 cloudShift;
    Vec4 tone;
    Vec4 shadow;
    Vec4 lampPlaces[PointLight::MAX_IN_VIEW];
    Vec4 lampLights[PointLight::MAX_IN_VIEW];
};

// Exposure, the brightness at which highlights start to roll off, and saturation.
constexpr Vec4 TONE_MAPPED{1.12f, 0.6f, 1.08f, 0};
constexpr Vec4 CLIPPED{1, 0.999f, 1, 0};

Vec4 Light(Color color, float strength = 1) {
    return color.Linear() * strength;
}

} // namespace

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
    lamps.resize(std::min<size_t>(lamps.size(), PointLight::MAX_IN_VIEW));
    return lamps;
}

void ViewUniforms::Bind(const View& view, const std::optional<SunShadow>& shadow,
                        std::span<const PointLight* const> lamps) {
    const Atmosphere& air = view.atmosphere;
    const Vec2 drift(float(std::fmod(Time::Now() * CLOUD_DRIFT, 1)), 0);
    const Vec2 travel = Vec2(view.eye.position.x, view.eye.position.z) / CLOUD_TILE;
    Block block{.worldToClip = view.WorldToClip(),
                .eye = {view.eye.position, air.fogDensity},
                .toSun = {Normalized(air.sky.sunDirection), 0},
                .sunLight = Light(air.sky.sunColor, air.sunStrength),
                .skyLight = Light(air.skyLight),
                .groundLight = Light(air.groundLight),
                .zenith = air.sky.zenith.ToVec4(),
                .horizon = air.sky.horizon.ToVec4(),
                .cloud = air.sky.cloud.WithAlpha(air.sky.cloudCover).ToVec4(),
                .cloudShade = air.sky.cloudShade.WithAlpha(air.sky.cloudSea).ToVec4(),
                .cloudShift = {drift + travel * 0.25f, drift + travel},
                .tone = view.toneMapping ? TONE_MAPPED : CLIPPED};
    if (shadow) {
        block.worldToShadow = Pose{Vec3(0.5f)}.Matrix(Vec3(0.5f)) * shadow->worldToClip;
        block.shadow = {shadow->texelMetres, shadow->texelUv, 0, 0};
    }
    for (size_t i = 0; i < lamps.size(); ++i) {
        const PointLight& lamp = *lamps[i];
        block.lampPlaces[i] = {lamp.GetObject().Position(), 1 / (lamp.range * lamp.range)};
        block.lampLights[i] = {Vec3(Light(lamp.color, lamp.strength)), !lamp.baked};
    }
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, _buffer);
    glBufferData(GL_UNIFORM_BUFFER, sizeof block, &block, GL_STREAM_DRAW);
    BindClouds(air.sky);
}

void ViewUniforms::BindClouds(const Sky& sky) {
    const Vec3 level = Normalized(ProjectOnPlane(sky.sunDirection, Axis::UP));
    const Vec2 toSun(level.x, level.z);
    if (!_clouds || toSun != _cloudsLitFrom) {
        _clouds = MakeTexture(PaintCloudMap(toSun), {.mipmaps = false});
        _cloudsLitFrom = toSun;
    }
    Gl::Bind(*_clouds, CLOUDS);
}
