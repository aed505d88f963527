#include "Content/Track/Scenery.h"

#include "Content/Shapes/Shapes.h"
#include "Content/Track/TrackLook.h"
#include "Race/Course/SeededRandom.h"

namespace Scenery {
namespace {

using Shapes::At;
using Shapes::Tinted;

constexpr Color GRASS = Color::Hex(0x6CCB4A);
constexpr Color NEEDLES = Color::Hex(0x1F9D55);
constexpr Color BARK = Color::Hex(0x8A5A36);
constexpr Color ROCK = Color::Hex(0xD9B48A);
constexpr Color DEEP_ROCK = Color::Hex(0xB08A78);
constexpr std::array BALLOON_COLORS{TrackColors::RED,    TrackColors::ORANGE, TrackColors::YELLOW,
                                    TrackColors::VIOLET, TrackColors::PINK,   TrackColors::BLUE};

constexpr float SIGN_SPACING = 16;
constexpr float SHARP_BEND_RADIUS = 85;

float Between(SeededRandom& random, float from, float to) {
    return Lerp(from, to, float(random.Sample()));
}

// Pushes a solid of revolution in and out, alike at every height so that its layers still meet.
void Roughen(MeshData& mesh, int seed) {
    for (Vertex& vertex : mesh.vertices) {
        const Vec3 out = Normalized({vertex.position.x, 0, vertex.position.z});
        const float swell = 1 + 0.2f * SimplexNoise(out * 1.1f + float(seed % 97));
        vertex.position *= Vec3(swell, 1, swell);
    }
}

} // namespace

MeshData Balloon(Color color) {
    constexpr int GORES = 10;
    const Vec2 outline[] = {{1.1f, 3.4f}, {3.2f, 6},     {5.6f, 9},  {6.6f, 12},
                            {6.1f, 15},   {4.2f, 17.2f}, {2, 18.2f}, {0, 18.4f}};
    const MeshData envelope = Shapes::Lathe(outline, 2 * GORES);
    const size_t columns = 2 * GORES + 1;

    MeshData balloon;
    for (size_t gore = 0; gore < GORES; ++gore) {
        MeshData strip;
        for (size_t row = 0; row < std::size(outline); ++row)
            for (size_t column = 0; column < 3; ++column)
                strip.AddVertex(envelope.vertices[row * columns + 2 * gore + column]);
        Shapes::JoinGrid(strip, 0, 3);
        balloon.Append(Tinted(strip, gore % 2 ? color : Colors::WHITE));
    }
    balloon.Append(Tinted(Shapes::Box({1.7f, 1.3f, 1.7f}), BARK), At({0, 0.65f, 0}));
    for (const float yaw : {45.0f, 135.0f})
        for (const float x : {-1.05f, 1.05f})
            balloon.Append(Tinted(Shapes::Box({0.1f, 2.3f, 0.1f}), BARK),
                           At({}, {0, yaw, 0}) * At({x, 2.4f, 0}));
    return balloon;
}

MeshData Tree() {
    MeshData tree;
    tree.Append(Tinted(Shapes::Cone(0.6f, 5, 6), BARK), At({0, 2.5f, 0}));
    tree.Append(Tinted(Shapes::Cone(2.6f, 4.4f, 9), NEEDLES), At({0, 3.6f, 0}));
    tree.Append(Tinted(Shapes::Cone(1.9f, 3.8f, 9), Lerp(NEEDLES, GRASS, 0.25f)), At({0, 6, 0}));
    return tree;
}

MeshData Island(float radius, int seed) {
    constexpr int SIDES = 18;
    const Vec2 meadow[] = {{0.96f, -0.14f}, {1.02f, -0.07f}, {0.96f, 0}, {0, 0}};
    const Vec2 cliff[] = {{0.72f, -0.52f}, {0.9f, -0.34f}, {0.96f, -0.14f}};
    const Vec2 root[] = {{0, -1.25f}, {0.26f, -0.95f}, {0.5f, -0.62f}, {0.72f, -0.52f}};
    MeshData ground = Tinted(Shapes::Lathe(meadow, SIDES), GRASS);
    ground.Append(Tinted(Shapes::Lathe(cliff, SIDES), ROCK));
    ground.Append(Tinted(Shapes::Lathe(root, SIDES), DEEP_ROCK));
    Roughen(ground, seed);

    MeshData island;
    island.Append(ground, At({}, {}, Vec3(radius)));
    SeededRandom random(seed);
    const MeshData tree = Tree();
    const int trees = int(radius / 4);
    for (int i = 0; i < trees; ++i) {
        const float out = radius * Between(random, 0.25f, 0.68f);
        const float size = Between(random, 0.9f, 1.6f);
        island.Append(tree, At({}, {0, 360.0f * float(i) / float(trees), 0}) *
                                At({out, 0, 0}, {}, Vec3(size)));
    }
    return island;
}

void AddArch(TrackBuilder& builder, const TrackFrame& frame, Solidity solidity) {
    constexpr float TUBE = 0.55f;
    const float radius = frame.width / 2 + 1.3f;
    const MeshData arch = Shapes::Surface(8, 20, [radius](float u, float v) {
        const Vec3 out(-std::cos(PI * v), std::sin(PI * v), 0);
        return out * (radius + TUBE * std::sin(2 * PI * u)) +
               Axis::FORWARD * TUBE * std::cos(2 * PI * u);
    });
    builder.Add(TrackSurface::Paint, arch, frame.pose.Matrix() * At({0, 1.6f, 0}), solidity);
    for (const float x : {-radius, radius})
        builder.Add(TrackSurface::White, Shapes::RoundedBox({1.5f, 2.6f, 1.5f}, 0.25f),
                    frame.pose.Matrix() * At({x, 0.5f, 0}), solidity);
}

void AddChevronBoard(TrackBuilder& builder, const Pose& foot, float side, Solidity solidity) {
    constexpr float HEIGHT = 2.9f;
    const Mat4 board = foot.Matrix({side, 1, 1}) * At({0, HEIGHT, 0});
    builder.Add(TrackSurface::White, Shapes::Box({0.2f, HEIGHT, 0.2f}),
                board * At({0, -HEIGHT / 2 - 0.5f, 0.2f}), solidity);
    builder.Add(TrackSurface::White, Tinted(Shapes::Box({2, 2, 0.2f}), Color::Hex(0x161C2B)), board,
                solidity);
    const Vec2 arm[] = {{0.05f, 0}, {-0.65f, 0.75f}, {-0.05f, 0.75f}, {0.65f, 0}};
    for (const float up : {-1.0f, 1.0f})
        builder.Add(TrackSurface::Glow, Tinted(Shapes::Prism(arm, 0.06f), TrackColors::YELLOW),
                    board * At({0, 0, -0.13f}, {}, {1, up, 1}), Solidity::Decoration);
}

void SignBends(TrackBuilder& builder, const TrackPath& path) {
    for (float distance = SIGN_SPACING; distance + 2 < path.Length(); distance += SIGN_SPACING) {
        const TrackFrame frame = path.At(distance);
        const Vec3 bend =
            (path.At(distance + 2).pose.Forward() - path.At(distance - 2).pose.Forward()) / 4.0f;
        const float turn = glm::dot(bend, frame.pose.Right());
        if (std::abs(turn) * SHARP_BEND_RADIUS < 1)
            continue;
        const float side = std::copysign(1.0f, turn);
        AddChevronBoard(builder, frame.pose * Pose{{-side * (frame.width / 2 + 1.1f), 0, 0}}, side);
    }
}

void Surround(TrackBuilder& builder, int seed) {
    constexpr float MARGIN = 34; // the largest island's reach
    constexpr float METRES_PER_THING = 75;
    const Bounds track = builder.CalculateBounds();
    SeededRandom random(seed);
    const int count = std::max(int(track.Size().z / METRES_PER_THING), 1);
    float side = random.Next(0, 2) ? 1 : -1;
    for (int i = 0; i < count; ++i, side = -side) {
        const float along = (float(i) + Between(random, 0.1f, 0.9f)) / float(count);
        const float aside = track.Extents().x + MARGIN + Between(random, 0, 45);
        Vec3 place(track.Center().x + side * aside, 0,
                   Lerp(track.min.z + MARGIN, track.max.z - MARGIN, along));
        const bool isIsland = random.Next(0, 5) < 3;
        place.y = isIsland ? Between(random, -22, 8) : Between(random, 0, 34);
        const int variant = random.Next(0, 1000);
        builder.Add(TrackSurface::White,
                    isIsland ? Island(Between(random, 14, 27), variant)
                             : Balloon(BALLOON_COLORS[size_t(variant) % BALLOON_COLORS.size()]),
                    At(place), Solidity::Decoration);
    }
}

} // namespace Scenery
