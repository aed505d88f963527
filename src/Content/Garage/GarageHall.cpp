// A round workshop with a lit floor. Its lamps are there to be mirrored in the car's paint.
#include "App/Graphics/DinamicProbe.h"
#include "App/Graphics/LightmapBaker.h"
#include "Content/Garage/GarageScreens.h"
#include "Content/Shapes/Shapes.h"
#include "Engine/Render/StaticBatch.h"

namespace {

using Shapes::At;
using Shapes::Box;
using Shapes::Tinted;

constexpr float RADIUS = 12.5f, HEIGHT = 8.5f, STAGE_RADIUS = 3.4f;
constexpr int BAYS = 16;
// A wall of 16 flat sides at 12.5 from the middle needs sides of 2 * 12.5 * tan(11.25°) = 4.97, so
// bays of 5 close the circle with a slight overlap. Changing RADIUS or BAYS means working this out
// again.
constexpr float BAY_WIDTH = 5;
constexpr Color WALL = Color::Hex(0x34405C), DARK = Color::Hex(0x10141F);
constexpr Color DAYLIGHT = Color::Hex(0xEAF4FF);

struct Meshes {
    MeshData solid, glowing;
};

// Its x runs along the wall, and its -z into the hall.
Mat4 Bay(int index) {
    // The shift is applied before the turn, so the bay swings around the hall's middle and keeps
    // facing it. Bay 4 is turned by 90 degrees.
    return At({}, {0, 360.0f * float(index) / BAYS, 0}) * At({0, 0, RADIUS});
}

void AddTyreStacks(MeshData& solid, const Mat4& bay) {
    const MeshData tyre = Tinted(Shapes::Torus(0.27f, 0.13f, 14, 6), Color::Hex(0x1B1D22));
    // The stacks are 5, 3 and 4 tyres high, as (stack * 2) % 3 gives 0, 2 and 1.
    for (int stack = 0; stack < 3; ++stack)
        for (int i = 0; i < 5 - (stack * 2) % 3; ++i)
            solid.Append(tyre,
                         bay * At({0.85f * float(stack - 1), 0.13f + 0.25f * float(i), -0.8f}));
}

void AddToolChests(MeshData& solid, const Mat4& bay) {
    for (const float x : {-0.75f, 0.75f}) {
        const Mat4 chest = bay * At({x, 0, -0.7f});
        solid.Append(Tinted(Shapes::RoundedBox({1.4f, 1.05f, 0.7f}, 0.04f), Theme::ACTION),
                     chest * At({0, 0.6f, 0}));
        solid.Append(Tinted(Box({1.46f, 0.06f, 0.76f}), DARK), chest * At({0, 1.14f, 0}));
        // The strips are centred 0.36 in front of the chest's middle, just beyond its face at
        // 0.35, so they stand out from it as drawer lines.
        for (const float y : {0.3f, 0.55f, 0.75f, 0.95f})
            solid.Append(Tinted(Box({1.1f, 0.035f, 0.03f}), DARK), chest * At({0, y, -0.36f}));
    }
}

void AddShutter(MeshData& solid, const Mat4& bay) {
    // Slats 0.32 high at steps of 0.36 leave gaps of 0.04, and the tenth ends at a height of 3.6.
    for (int i = 0; i < 10; ++i)
        solid.Append(Tinted(Box({3.7f, 0.32f, 0.1f}), Color::Hex(0x46526B)),
                     bay * At({0, 0.2f + 0.36f * float(i), -0.2f}));
}

void AddChequers(MeshData& solid, const Mat4& bay) {
    // `i % 5` is the place in a row and `i / 5` the row. Each row fills every second square, and
    // the middle one is moved by one: the first row starts at -4.5 squares, the second at -3.5.
    // Together they cover 10 by 3 squares.
    for (int i = 0; i < 15; ++i)
        solid.Append(Tinted(Box({0.42f, 0.42f, 0.04f}), Color::Hex(0x505E80)),
                     bay * At({0.42f * (float(i % 5 * 2 + i / 5 % 2) - 4.5f),
                               2.2f + 0.42f * float(i / 5), -0.12f}));
}

void AddBay(Meshes& meshes, int index) {
    const Mat4 bay = Bay(index);
    meshes.solid.Append(Tinted(Box({BAY_WIDTH, HEIGHT, 0.2f}), WALL), bay * At({0, HEIGHT / 2, 0}));
    // Only the edge at +x gets a post, since the neighbouring bay brings the one for the other
    // edge.
    meshes.solid.Append(Tinted(Box({0.6f, HEIGHT, 0.6f}), DARK),
                        bay * At({BAY_WIDTH / 2, HEIGHT / 2, -0.15f}));
    meshes.glowing.Append(Tinted(Box({0.12f, 3.6f, 0.1f}), Theme::SELECTION),
                          bay * At({BAY_WIDTH / 2 - 0.07f, 2.2f, -0.48f}));
    meshes.glowing.Append(Tinted(Box({BAY_WIDTH, 0.7f, 0.2f}), DAYLIGHT),
                          bay * At({0, HEIGHT - 0.45f, -0.6f}));
    // The kinds repeat every four bays: 0 a shutter, 1 tyres, 2 chequers, 3 tool chests. A shutter
    // returns early and so goes without the coloured stripe. BAYS should stay a multiple of four
    // for the pattern to close around the hall.
    if (index % 4 == 0)
        return AddShutter(meshes.solid, bay);
    meshes.solid.Append(Tinted(Box({BAY_WIDTH, 0.16f, 0.04f}), Theme::ACTION),
                        bay * At({0, 1.7f, -0.12f}));
    if (index % 4 == 2)
        AddChequers(meshes.solid, bay);
    else
        (index % 4 == 1 ? AddTyreStacks : AddToolChests)(meshes.solid, bay);
}

MeshData Ring(float radius, float width, Color color) {
    // Lifted by 0.008, so that it does not compete with the floor for the same depth.
    const Vec2 outline[] = {{radius + width, 0.008f}, {radius, 0.008f}};
    return Tinted(Shapes::Lathe(outline, 72), color);
}

Meshes BuildWalls() {
    Meshes meshes;
    for (int i = 0; i < BAYS; ++i)
        AddBay(meshes, i);
    meshes.solid.Append(Tinted(Box({2 * RADIUS, 0.2f, 2 * RADIUS}), WALL), At({0, HEIGHT, 0}));
    // Each panel reaches from 1.6 to 5.6 on its side, which leaves a strip 3.2 wide without light
    // over the middle. They hang just under the ceiling, whose lower face is at HEIGHT - 0.1.
    for (const float x : {-3.6f, 3.6f})
        meshes.glowing.Append(Tinted(Box({4, 0.1f, 13}), DAYLIGHT), At({x, HEIGHT - 0.2f, 0}));
    meshes.glowing.Append(Ring(STAGE_RADIUS, 0.07f, Theme::SELECTION));
    meshes.solid.Append(Ring(STAGE_RADIUS + 0.07f, 0.3f, DARK));
    return meshes;
}

// Square tiles with dark joints.
TexturePtr PaintFloor() {
    constexpr int SIZE = 64;
    Image image(SIZE, SIZE);
    // Only two edges of the tile are dark. When the texture repeats, the next tile supplies the
    // joint on the other two.
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x)
            image.Set(x, y, Color::Hex(x < 1 || y < 1 ? 0x1E2433 : 0x323B50));
    return MakeTexture(std::move(image));
}

// One lamp hangs over the stage, and one stands before each post, a unit in from the wall line.
// The w of 1 in the product is what lets the bay's shift apply to the point.
std::vector<PointLight*> AddLamps(Object& hall) {
    std::vector<PointLight*> lamps{
        &hall.AddChild("Lamp", {{0, 3, 0}}).Add<PointLight>(DAYLIGHT, 4.0f, 6.5f)};
    for (int i = 0; i < BAYS; ++i) {
        const Vec3 place(Bay(i) * Vec4(BAY_WIDTH / 2, 1.2f, -1, 1));
        lamps.push_back(
            &hall.AddChild("Lamp", {place}).Add<PointLight>(Theme::SELECTION, 3.0f, 3.5f));
    }
    return lamps;
}

} // namespace

void BuildGarageHall(Object& hall) {
    hall.Add<Environment>(
        Atmosphere{.sky = {.sunDirection = {0.3f, 0.9f, 0.3f}, .sunColor = Colors::WHITE},
                   .sunStrength = 0.85f,
                   .skyLight = Color::Hex(0xC8D0E0),
                   .groundLight = Color::Hex(0xB0B6C6),
                   .fogDensity = 0});
    std::vector<MeshRenderer*> renderers;
    const auto add = [&](const char* name, MeshData mesh, Material material) {
        renderers.push_back(&hall.AddChild(name).Add<MeshRenderer>(
            MakeMesh(std::move(mesh)), MakeMaterial(std::move(material))));
        // The sun stands in for the lamps overhead.
        renderers.back()->castsShadow = false;
    };
    // The floor has to be added first, as the lightmap below takes `renderers.front()` as its only
    // receiver. Its side of 26 reaches 13 from the middle, past the corners of the wall at about
    // 12.74.
    add("Floor", Shapes::Quad(Vec2(2 * RADIUS + 1)),
        {.texture = PaintFloor(), .uvScale = Vec2(16)});
    Meshes walls = BuildWalls();
    add("Walls", std::move(walls.solid), {});
    add("Lights", std::move(walls.glowing), {.shading = Shading::Unlit});
    CombineStatic(hall, renderers);

    const std::vector<PointLight*> lamps = AddLamps(hall);
    hall.Add<PrefabLightmapData>(
        BakeLightmaps({.receivers = {renderers.front()}, .lamps = lamps, .size = 128}));
    // Once baked, they would only slow the drawing of everything else.
    for (PointLight* lamp : lamps)
        lamp->GetObject().SetActive(false);

    Object& eye = hall.AddChild("Probe", {{0, 1, 0}});
    auto& probe = eye.Add<ReflectionProbe>(Vec3(2 * RADIUS));
    probe.staticOnly = true;
    eye.Add<DinamicProbe>(probe);
}
