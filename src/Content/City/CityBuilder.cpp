/*
 * Gathers shapes into one mesh per layer, already in the root's space, and turns them into
 * renderers whenever a district ends. Lamps and obstacles pile up in _lighting until Finish bakes
 * them once, onto a plane mapped from above, and lets the lightmapped renderers share the result.
 * Anything added after the last EndDistrict never gets a renderer, so that call has to come before
 * Finish.
 */
#include "Content/City/CityBuilder.h"

#include "Content/City/CityPlan.h"
#include "Content/Shapes/Shapes.h"
#include "Engine/Physics/Collider.h"

namespace {

constexpr int LIGHTMAP_SIZE = 768;
constexpr int WINDOWS = 16; // along each side of their texture
constexpr Vec2 WINDOW_PITCH{3, 3.5f};

TexturePtr PaintGrain(CityBuilder& city) {
    Image image(256, 256);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const float grey = city.Random(0.84f, 1);
            image.Set(x, y, {grey, grey, grey});
        }
    return MakeTexture(std::move(image));
}

// The top left texel is dark, for the roofs.
TexturePtr PaintWindows(CityBuilder& city) {
    constexpr int CELL = 32;
    constexpr Color LIT[] = {Color::Hex(0xFFD58A), Color::Hex(0xFFC46B), Color::Hex(0xFFE9BE),
                             Color::Hex(0xFFD58A), Color::Hex(0xA9DCFF)};
    constexpr Color DARK = Color::Hex(0x161E38);
    Image image(WINDOWS * CELL, WINDOWS * CELL);
    for (int row = 0; row < WINDOWS; ++row) {
        // Each row of windows has its own share of lit ones, so some floors look busier than
        // others.
        const float busy = city.Random(0.15f, 0.7f);
        for (int column = 0; column < WINDOWS; ++column) {
            const bool lit = city.Random(0, 1) < busy;
            const Color light = lit ? city.OneOf(LIT) : DARK;
            const float brightness = lit ? city.Random(0.55f, 1) : 1;
            for (int y = 8; y < CELL - 8; ++y)
                for (int x = 6; x < CELL - 6; ++x)
                    image.Set(column * CELL + x, row * CELL + y,
                              Lerp(DARK, light, brightness * (1 - 0.015f * float(y - 8))));
        }
    }
    return MakeTexture(std::move(image));
}

// The meshes passed in are already in the root's space, so x and z mean the same place in each of
// them.
void MapFromAbove(MeshData& mesh) {
    for (Vertex& vertex : mesh.vertices)
        vertex.uv = {vertex.position.x, vertex.position.z};
}

} // namespace

CityBuilder::CityBuilder(Object& root) : _root(root) {
    // With x and z as uv, the grain repeats every 9 units. Both textures draw from _random, so
    // painting them is part of the sequence that the blocks then continue.
    _materials[GROUND] = MakeMaterial({.texture = PaintGrain(*this), .uvScale = Vec2(1.0f / 9)});
    _materials[MARKINGS] = MakeMaterial({.overlay = true});
    _materials[PROPS] = MakeMaterial({});
    _materials[FACADES] = MakeMaterial(
        {.emission = Colors::WHITE, .emissionStrength = 1.3f, .emissionMap = PaintWindows(*this)});
    _materials[GLOW] = MakeMaterial({.shading = Shading::Unlit, .emission = Color::Hex(0x202020)});
}

void CityBuilder::Add(Layer layer, const MeshData& mesh, const Mat4& transform) {
    _meshes[layer].Append(mesh, transform);
}

void CityBuilder::AddBox(Layer layer, Vec3 center, Vec3 size, Color color) {
    Add(layer, Shapes::Tinted(Shapes::Box(size), color), Shapes::At(center));
}

void CityBuilder::Mark(const Pose& pose, Vec2 size, Color color) {
    constexpr Vec3 LIFT{0, 0.005f, 0};
    Add(MARKINGS, Shapes::Tinted(Shapes::Quad(size), color), (pose * Pose{LIFT}).Matrix());
}

void CityBuilder::AddCollider(Vec3 center, Vec3 size) {
    _root.AddChild("Solid", {center}).Add<BoxCollider>(size);
}

void CityBuilder::AddLamp(Vec3 position, Color color, float strength, float range) {
    _lighting.lamps.push_back(
        &_root.AddChild("Lamp", {position}).Add<PointLight>(color, strength, range));
}

void CityBuilder::AddStoreys(Vec3 foot, Vec3 size, Color wall) {
    MeshData box = Shapes::Tinted(Shapes::Box(size), wall);
    // Braces make the two draws happen from left to right; as arguments in parentheses their order
    // would be up to the compiler, and the city could differ between devices.
    const Vec2 firstWindow = glm::floor(Vec2{Random(0, WINDOWS), Random(0, WINDOWS)});
    for (Vertex& vertex : box.vertices) {
        const int along = std::abs(vertex.normal.x) > 0.5f ? 2 : 0;
        // A whole number of windows fits each wall, so none is cut at a corner: 20 by 35 becomes 7
        // by 10.
        const Vec2 windows = glm::round(Vec2(size[along], size.y) / WINDOW_PITCH);
        const Vec3 share = vertex.position / size + 0.5f;
        // Height counts downward because the image's first row is its top. Walls that run along z
        // start 6 windows further on, so that neighbouring walls differ.
        const Vec2 corner = firstWindow + float(along) * 3 + Vec2(share[along], -share.y) * windows;
        vertex.uv = std::abs(vertex.normal.y) > 0.5f ? Vec2(0) : corner / float(WINDOWS);
    }
    Add(FACADES, box, Shapes::At(foot + Axis::UP * size.y / 2.0f));
}

void CityBuilder::AddObstacle(Vec3 foot, Vec3 size) {
    const Vec3 center = foot + Axis::UP * size.y / 2.0f;
    AddCollider(center, size);
    // A little less, so that the foot of a wall still lies in the light.
    _lighting.obstacles.push_back(Bounds::Around(center, size - Vec3(2, 0, 2)));
}

void CityBuilder::EndDistrict() {
    for (size_t layer = 0; layer < LAYER_COUNT; ++layer) {
        MeshData mesh = std::exchange(_meshes[layer], {});
        if (mesh.indices.empty())
            continue;
        // Relies on the order of Layer: GROUND, MARKINGS and PROPS come before FACADES.
        const bool lightmapped = layer < FACADES;
        if (lightmapped)
            MapFromAbove(mesh);
        auto& renderer = _root.AddChild("District")
                             .Add<MeshRenderer>(MakeMesh(std::move(mesh)), _materials[layer]);
        renderer.castsShadow = layer == PROPS || layer == FACADES;
        // The baked map already holds the lamps' light, which would otherwise count twice on the
        // lightmapped layers.
        renderer.litByLamps = false;
        if (lightmapped)
            _lightmapped.push_back(&renderer);
    }
}

void CityBuilder::Finish() {
    MeshData plane = Shapes::Quad(Vec2(2 * CityPlan::HALF_SIZE + 8));
    MapFromAbove(plane);
    auto& floor = _root.AddChild("Light plane").Add<MeshRenderer>(MakeMesh(plane), nullptr);
    _lighting.receivers = {&floor};
    _lighting.size = LIGHTMAP_SIZE;

    PrefabLightmapData::Setup baked = BakeLightmaps(_lighting);
    // The plane and the lightmapped layers use x and z as uv, so the plane's offset and scale hold
    // for them too. Copied by value, as push_back may move the vector's elements.
    const Vec4 fromAbove = baked.m_RendererInfo.front().lightmapOffsetScale;
    for (MeshRenderer* renderer : _lightmapped)
        baked.m_RendererInfo.push_back({renderer, 0, fromAbove});
    _root.Add<PrefabLightmapData>(std::move(baked));
}
