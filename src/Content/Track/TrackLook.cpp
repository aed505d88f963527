/*
 * Paints the track's repeating textures in code, wraps them in materials and hangs a finished
 * model on an object. TrackMaterial reduces surface and colour to a key; when that key is new,
 * Describe makes the material, and Paint runs the pattern function of a textured surface for each
 * texel. The patterns work in 0..1 over one repeat, and `uvScale` turns the mesh's metres into
 * repeats.
 */
#include "Content/Track/TrackLook.h"

#include "Engine/Assets/Assets.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Render/MeshRenderer.h"

#include <fmt/format.h>

namespace {

constexpr Color ASPHALT = Color::Hex(0x30343C);
constexpr Color LINE = Color::Hex(0xF4F7FB);
constexpr Color SOOT = Color::Hex(0x17191E);

// The length of one repeat of each pattern, in metres.
constexpr float DASH_PERIOD = 12;
constexpr float KERB_PERIOD = 8;
constexpr float HAZARD_PERIOD = 2;
constexpr float CHEQUER_PERIOD = 2;

TexturePtr Paint(IVec2 size, const std::function<Color(Vec2 uv)>& colorAt) {
    Image image(size.x, size.y);
    // The half texel makes the pattern sampled at the middle of each texel.
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x)
            image.Set(x, y, colorAt((Vec2(x, y) + 0.5f) / Vec2(size)));
    return MakeTexture(std::move(image));
}

// -1..1, the same for every point of a cell.
float Speckle(Vec2 uv, Vec2 cells) {
    // The products wrap round, as unsigned ones may. The top 16 bits, 0 to 65535, then become -1
    // to just under 1.
    const glm::uvec2 cell(uv * cells);
    uint32_t hash = cell.x * 0x9E3779B1u ^ cell.y * 0x85EBCA77u;
    hash = (hash ^ hash >> 15) * 0x2C1B3C6Du;
    return float(hash >> 16) / 32768 - 1;
}

// Fine grain for the eye near by, and faint streaks that outlast the mipmaps.
Color Asphalt(Vec2 uv) {
    const float light = 1 + 0.10f * Speckle(uv, {256, 256}) + 0.035f * Speckle(uv, {64, 8});
    return {ASPHALT.r * light, ASPHALT.g * light, ASPHALT.b * light};
}

// u is a share of the deck's width and v a share of the 12 m repeat. On a 12 m deck the dash is
// 0.26 m wide and 5.4 m long with a 6.6 m gap after it, and the edge lines are centred 5.64 m from
// the middle.
Color MarkedRoad(Vec2 uv) {
    const float fromMiddle = std::abs(uv.x - 0.5f);
    const bool dash = fromMiddle < 0.011f && uv.y < 0.45f;
    const bool edgeLine = fromMiddle > 0.462f && fromMiddle < 0.478f;
    return dash || edgeLine ? LINE : Asphalt(uv);
}

Color Kerb(Vec2 uv, Color color) {
    return uv.y < 0.25f ? LINE : color;
}
// A whole repeat more in either coordinate leaves the fraction as it was, so the slanted stripes
// carry on across the tile's edges.
Color Hazard(Vec2 uv) {
    return glm::fract(uv.x + uv.y) < 0.5f ? TrackColors::YELLOW : SOOT;
}
Color Chequer(Vec2 uv) {
    return (uv.x < 0.5f) == (uv.y < 0.5f) ? LINE : SOOT;
}

Material Describe(TrackSurface surface, Color color) {
    constexpr float PLASTIC = 0.45f;
    switch (surface) {
    case TrackSurface::Road:
        // The sweep already gives the road a u from 0 to 1, so v alone is scaled.
        return {.texture = Paint({512, 256}, MarkedRoad), .uvScale = {1, 1 / DASH_PERIOD}};
    case TrackSurface::Deck:
        return {.texture = Paint({256, 256}, Asphalt), .uvScale = Vec2(1 / DASH_PERIOD)};
    case TrackSurface::Kerb:
        return {.smoothness = PLASTIC,
                .texture = Paint({1, 128}, [color](Vec2 uv) { return Kerb(uv, color); }),
                .uvScale = Vec2(1 / KERB_PERIOD)};
    case TrackSurface::Hazard:
        return {.texture = Paint({64, 64}, Hazard), .uvScale = Vec2(1 / HAZARD_PERIOD)};
    case TrackSurface::Chequer:
        return {.texture = Paint({64, 64}, Chequer), .uvScale = Vec2(1 / CHEQUER_PERIOD)};
    case TrackSurface::Glow: return {.shading = Shading::Unlit};
    case TrackSurface::Paint:
    case TrackSurface::White: break;
    }
    return {.color = color, .smoothness = PLASTIC};
}

} // namespace

MaterialPtr TrackMaterial(TrackSurface surface, Color color) {
    // Surfaces that ignore the colour get the same key for every colour. Otherwise each new piece
    // colour would paint the same road texture again.
    if (surface != TrackSurface::Paint && surface != TrackSurface::Kerb)
        color = Colors::WHITE;
    const std::string key =
        fmt::format("Track {} {} {} {}", int(surface), color.r, color.g, color.b);
    return Assets::Shared<Material>(key, [=] { return MakeMaterial(Describe(surface, color)); });
}

void AddTrackModel(Object& object, const TrackModel& model, Color color) {
    for (const auto& [surface, mesh] : model.surfaces)
        object.AddChild("Surface").Add<MeshRenderer>(mesh, TrackMaterial(surface, color));
    if (model.collision)
        object.Add<MeshCollider>(model.collision);
}
