/*
 * Lays the asphalt, paints the roads, closes the city in with four edges and defines the street
 * lamp. AddStreets works in batches, each ended by EndDistrict: the ground, then every road in
 * both directions, then each edge. Markings and edges are written once in the space of a pose, and
 * turning that pose gives the other directions.
 */
#include "Content/City/City.h"
#include "Content/City/CityPlan.h"
#include "Content/Shapes/Shapes.h"

using namespace CityPlan;

namespace {

constexpr Color ASPHALT = Color::Hex(0x4A4F5C);
constexpr Color WHITE_LINE = Color::Hex(0xDDE2EA);
constexpr Color YELLOW_LINE = Color::Hex(0xF2C03A);
constexpr float WALL_HEIGHT = 1.6f;
// Unseen, and higher than any jump.
constexpr float FENCE_HEIGHT = 60;

// One block's length of road, along the pose's z.
void MarkRoad(CityBuilder& city, const Pose& middle) {
    const auto mark = [&](float x, float z, Vec2 size, Color color) {
        city.Mark(middle * Pose{{x, 0, z}}, size, color);
    };
    // Measured from the middle of the block: the crossing is centred at 27 and the stop line at
    // 23.8. The crossing's bars are 3.4 long and so end at 28.7, just inside the block's half
    // length of 29.
    constexpr float CROSSING = BLOCK_SIZE / 2 - 2;
    constexpr float STOP_LINE = CROSSING - 3.2f;
    for (const float side : {-1.0f, 1.0f}) {
        mark(side * 0.2f, 0, {0.16f, 2 * STOP_LINE}, YELLOW_LINE);
        // `side` picks both the end and the half of the road, so each stop line spans only the
        // lanes that lead up to it: +x at the +z end, -x at the other.
        mark(side * 4.6f, side * STOP_LINE, {8, 0.5f}, WHITE_LINE);
        for (float z = -18; z <= 18; z += 9)
            mark(side * 4.5f, z, {0.18f, 3.5f}, WHITE_LINE);
        for (float x = -7.5f; x <= 7.5f; x += 1.5f)
            mark(x, side * CROSSING, {0.7f, 3.4f}, WHITE_LINE);
    }
}

// True where a north-south road has stunt lots on both sides, which leaves it unpainted. The range
// test comes first because roads 0 and BLOCKS have a block on one side only; road 2 in row 0 looks
// at blocks (1, 0) and (2, 0).
bool CrossesStuntLot(int road, int row) {
    return road > 0 && road < BLOCKS && UseOf({road - 1, row}) == Use::StuntLot &&
           UseOf({road, row}) == Use::StuntLot;
}

// `side` looks into the city from the middle of one edge.
void AddEdge(CityBuilder& city, const Pose& side) {
    // Boxes take sizes along the world's axes. A quarter turn swaps x and z and may make them
    // negative, hence the abs.
    const auto sized = [&](Vec3 size) { return glm::abs(side.rotation * size); };
    constexpr float LENGTH = 2 * HALF_SIZE + 2;
    city.AddBox(CityBuilder::PROPS, side * Vec3(0, WALL_HEIGHT / 2, -0.5f),
                sized({LENGTH, WALL_HEIGHT, 1}), Color::Hex(0x8A90A2));
    city.AddBox(CityBuilder::GLOW, side * Vec3(0, WALL_HEIGHT - 0.35f, 0),
                sized({LENGTH, 0.14f, 0.1f}), Color::Hex(0x18C8E6));
    // The inner face is flush with the wall's, and the extra length closes the corners.
    city.AddCollider(side * Vec3(0, FENCE_HEIGHT / 2, -2), sized({LENGTH + 8, FENCE_HEIGHT, 4}));
    for (float x = Road(0); x <= Road(BLOCKS); x += PITCH / 2)
        AddStreetLamp(city, side * Pose{{x, 0, -0.5f}});

    city.AddBox(CityBuilder::PROPS, side * Vec3(0, -0.6f, -200), sized({3 * LENGTH, 1, 399}),
                Color::Hex(0x20263A));
    // Steps of at least 38 keep neighbours in this row apart, as none is wider than 36.
    for (float x = -HALF_SIZE - 90; x < HALF_SIZE + 40; x += city.Random(38, 60)) {
        const Vec3 size{city.Random(24, 36), city.Random(28, 105), 28};
        city.AddStoreys(side * Vec3(x, -0.2f, -city.Random(50, 130)), sized(size),
                        Color::Hex(0x4A5170));
    }
}

} // namespace

void AddStreets(CityBuilder& city) {
    city.Add(CityBuilder::GROUND, Shapes::Tinted(Shapes::Quad(Vec2(2 * HALF_SIZE)), ASPHALT),
             Mat4(1));
    // The top is at height 0, level with the asphalt, and the extra 4 on each side reaches under
    // the fences.
    city.AddCollider({0, -2, 0}, {2 * HALF_SIZE + 8, 4, 2 * HALF_SIZE + 8});
    city.EndDistrict();

    for (int road = 0; road <= BLOCKS; ++road) {
        const float across = Road(float(road));
        for (const bool northward : {true, false}) {
            for (int block = 0; block < BLOCKS; ++block) {
                const float along = Road(float(block) + 0.5f);
                if (!northward)
                    MarkRoad(city, {{along, 0, across}, AngleAxis(90, Axis::UP)});
                else if (!CrossesStuntLot(road, block))
                    MarkRoad(city, {{across, 0, along}});
            }
            city.EndDistrict();
        }
    }
    for (const float yaw : {0.0f, 90.0f, 180.0f, 270.0f}) {
        const Quat inward = AngleAxis(yaw, Axis::UP);
        // Local +z points into the city: yaw 0 puts the edge at z = -237, yaw 90 at x = -237.
        AddEdge(city, {inward * Vec3(0, 0, -HALF_SIZE), inward});
        city.EndDistrict();
    }
}

void AddStreetLamp(CityBuilder& city, const Pose& foot) {
    constexpr float HEIGHT = 8, ARM = 3.2f;
    constexpr Color STEEL = Color::Hex(0x59607A), LIGHT = Color::Hex(0xFFD9A0);
    const auto add = [&](CityBuilder::Layer layer, MeshData shape, Color color, Vec3 place) {
        city.Add(layer, Shapes::Tinted(std::move(shape), color), (foot * Pose{place}).Matrix());
    };
    add(CityBuilder::PROPS, Shapes::Cylinder(0.13f, HEIGHT, 6), STEEL, {0, HEIGHT / 2, 0});
    add(CityBuilder::PROPS, Shapes::Box({0.2f, 0.14f, ARM}), STEEL, {0, HEIGHT, ARM / 2 - 0.1f});
    add(CityBuilder::GLOW, Shapes::Box({0.5f, 0.2f, 1.3f}), Color::Hex(0xFFF3D6),
        {0, HEIGHT - 0.14f, ARM - 0.6f});
    // Only the pole can be hit. Its square base needs no turning for the quarter turns that
    // AddEdge uses.
    city.AddCollider(foot * Vec3(0, HEIGHT / 2, 0), {0.3f, HEIGHT, 0.3f});
    city.AddLamp(foot * Vec3(0, HEIGHT - 0.4f, ARM + 1), LIGHT, 2.6f, 14.5f);
}
