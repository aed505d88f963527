/*
 * Fills a block of the plan with what its use calls for. AddBlock finds the use, lays a pavement
 * where there is one, sets street lamps round the edge and hands the middle to one of the builders
 * above it. Shapes go into the CityBuilder's layers, with colliders and lamps placed beside them.
 * Its random sequence is shared, so one more draw changes whatever is built afterwards.
 */
#include "Content/City/City.h"
#include "Content/City/CityPlan.h"
#include "Content/Shapes/Shapes.h"
#include "Content/Track/Scenery.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Physics/Collider.h"

using namespace CityPlan;
using enum CityBuilder::Layer;

namespace {

constexpr float KERB = 0.08f;
constexpr float PAVEMENT_WIDTH = 4;
constexpr float PLOT = BLOCK_SIZE - 2 * PAVEMENT_WIDTH;
constexpr float STOREY = 3.5f;
constexpr float SHOP_HEIGHT = 4.6f;

constexpr Color WALLS[] = {Color::Hex(0x8E93AE), Color::Hex(0xA88478), Color::Hex(0x6F88A8),
                           Color::Hex(0xB0A48E), Color::Hex(0x7E74A0)};
// AddSquare takes the first three by position, so their order matters there.
constexpr Color NEONS[] = {Color::Hex(0x18C8E6), Color::Hex(0xFF4FA8), Color::Hex(0xFF8A2A),
                           Color::Hex(0x9A6BFF), Color::Hex(0x3BE68C)};
constexpr Color SHOP_WINDOWS[] = {Color::Hex(0xE8BE7C), Color::Hex(0xE6D2A8), Color::Hex(0x86B8D8),
                                  Color::Hex(0x2A3352)};

// From the middle of a block out to each of its sides.
std::array<Pose, 4> Outward(Vec3 center, float distance) {
    // A pose's +z points outward and its x runs along the side, so callers can place things on a
    // side without knowing which one it is.
    std::array<Pose, 4> sides;
    for (size_t i = 0; i < sides.size(); ++i) {
        const Quat turn = AngleAxis(90 * float(i), Axis::UP);
        sides[i] = {center + turn * Vec3(0, 0, distance), turn};
    }
    return sides;
}

void AddPanel(CityBuilder& city, const Pose& wall, Vec2 center, Vec2 size, Color color) {
    // The quad is made level; 90 degrees about x stands it up facing out, and 0.06 keeps it clear
    // of the wall behind.
    city.Add(GLOW, Shapes::Tinted(Shapes::Quad(size), color),
             wall.Matrix() * Shapes::At({center, 0.06f}, {90, 0, 0}));
}

void AddShopFront(CityBuilder& city, const Pose& wall, float width) {
    const Color neon = city.OneOf(NEONS), window = city.OneOf(SHOP_WINDOWS);
    constexpr int PANES = 6;
    // For a width of 20 the pitch is 3, the panes are 2.3 wide and their centres run from -7.5 to
    // 7.5. Their outer edges are then 17.3 apart, which is also the sign's width of 20 - 2.7.
    const float pitch = (width - 2) / PANES;
    for (int i = 0; i < PANES; ++i)
        AddPanel(city, wall, {(float(i) - 2.5f) * pitch, 1.75f}, {pitch - 0.7f, 2.3f},
                 Lerp(Color::Hex(0x2A3352), window, city.Random(0.6f, 1)));
    AddPanel(city, wall, {0, 3.7f}, {width - 2.7f, 0.3f}, neon);
    city.AddLamp(wall * Vec3(0, 3.5f, 2), neon, 1.1f, 12);
}

// `street` is the corner, in x and z, that the building's shops face.
void AddBuilding(CityBuilder& city, Vec3 foot, float width, int storeys, Vec3 street) {
    const Color wall = city.OneOf(WALLS), trim = Lerp(wall, Colors::BLACK, 0.35f);
    city.AddBox(PROPS, foot + Axis::UP * (SHOP_HEIGHT / 2), {width, SHOP_HEIGHT, width}, trim);
    // A corner such as (1, 0, 1) gives 1 for two neighbouring sides and -1 for the other two, so
    // two walls get shops.
    for (const Pose& side : Outward(foot, width / 2))
        if (glm::dot(side.Forward(), street) > 0.5f)
            AddShopFront(city, side, width);
    city.AddObstacle(foot, {width, SHOP_HEIGHT + STOREY * float(storeys), width});

    // A tall one steps back on its way up.
    const bool tall = storeys > 12;
    Vec3 top = foot + Axis::UP * SHOP_HEIGHT;
    // A building of 21 storeys gets tiers of 14 and 7; one of 12 gets a single tier, and the 0
    // ends the loop.
    for (const int tier : {tall ? storeys * 2 / 3 : storeys, tall ? storeys / 3 : 0}) {
        if (tier == 0)
            break;
        // The first tier starts at about 4.6, below the limit of 9.2, and narrows by 0.6; a second
        // one starts at least eight storeys higher and narrows by 6.
        width -= top.y > 2 * SHOP_HEIGHT ? 6 : 0.6f;
        city.AddStoreys(top, {width, STOREY * float(tier), width}, wall);
        top.y += STOREY * float(tier);
        city.AddBox(tall ? GLOW : PROPS, top, {width + 0.5f, 0.6f, width + 0.5f},
                    tall ? city.OneOf(NEONS) : trim);
    }
    city.AddBox(PROPS, top + Vec3(2, 1.5f, -2), {6, 3, 5}, trim);
}

// Each building stands in the middle of a quarter of the plot and is 0.8 narrower than it, which
// leaves an alley of 0.8 between neighbours. Random stays below its upper bound, so 2 to 9 gives 2
// to 8 storeys.
void AddBuildings(CityBuilder& city, Vec3 center, float fewestStoreys, float mostStoreys) {
    for (const Vec3 corner : {Vec3(-1, 0, -1), Vec3(-1, 0, 1), Vec3(1, 0, -1), Vec3(1, 0, 1)})
        AddBuilding(city, center + corner * (PLOT / 4), PLOT / 2 - 0.8f,
                    int(city.Random(fewestStoreys, mostStoreys)), corner);
}

void AddTree(CityBuilder& city, Vec3 foot) {
    static const MeshData tree = Scenery::Tree();
    city.Add(PROPS, tree, Shapes::At(foot, {}, Vec3(city.Random(0.8f, 1.15f))));
    city.AddCollider(foot + Axis::UP * 2.0f, {0.6f, 4, 0.6f});
}

// A lawn with a hill to launch from.
void AddPark(CityBuilder& city, Vec3 center) {
    constexpr float HILL = 3.6f, HILL_RADIUS = 19;
    // The height is 3.63 in the middle, 1.83 at 9.5 from it and 0.03 at the foot of the hill, 19
    // out. The 0.03 lifts the lawn off the pavement slab. The same mesh serves as the collider, so
    // wheels meet the slope that is seen.
    const MeshData lawn = Shapes::Surface(20, 20, [](float u, float v) {
        const Vec2 place = (Vec2(u, v) - 0.5f) * PLOT;
        return Vec3(place.x, 0.03f + HILL * SmoothStep(1 - glm::length(place) / HILL_RADIUS),
                    place.y);
    });
    city.Add(GROUND, Shapes::Tinted(lawn, Color::Hex(0x4E9A58)), Shapes::At(center));
    city.Root().AddChild("Hill", {center}).Add<MeshCollider>(MakeMesh(lawn));
    city.AddLamp(center + Axis::UP * 14.0f, Color::Hex(0xCFE4FF), 0.7f, 34);
    for (const Pose& side : Outward(center, PLOT / 2 - 3))
        for (const float x : {-22.0f, -14.0f, 14.0f})
            AddTree(city, side * Vec3(x, 0, 0));
}

// Room to drift around a lit monument.
void AddSquare(CityBuilder& city, Vec3 center) {
    constexpr int TILES = 10;
    constexpr float TILE = PLOT / TILES;
    // Odd columns start one tile later, which gives a chequerboard; subtracting 4.5 puts its
    // middle on the block's.
    for (int x = 0; x < TILES; ++x)
        for (int z = x % 2; z < TILES; z += 2)
            city.Mark({center + (Vec3(x, 0, z) - Vec3(4.5f, 0, 4.5f)) * TILE}, Vec2(TILE),
                      Color::Hex(0xB9B2A8));
    const auto add = [&](CityBuilder::Layer layer, MeshData shape, Color color, float y,
                         Vec3 tilt) {
        city.Add(layer, Shapes::Tinted(std::move(shape), color),
                 Shapes::At(center + Axis::UP * y, tilt));
    };
    const MeshData basin = Shapes::Cylinder(5.5f, 1.2f, 20);
    add(PROPS, basin, Color::Hex(0xC9CCD8), 0.6f, {});
    add(GLOW, Shapes::Cylinder(5, 0.1f, 20), NEONS[0], 1.2f, {});
    add(PROPS, Shapes::Cone(1.6f, 20, 8), Color::Hex(0xE4E8F4), 11, {});
    for (int ring = 0; ring < 3; ++ring)
        add(GLOW, Shapes::Torus(4.6f - float(ring), 0.16f, 28, 5), NEONS[ring],
            7 + 4.5f * float(ring), {16, 120 * ring, 0});
    city.Root().AddChild("Basin", {center + Axis::UP * 0.6f}).Add<ConvexCollider>(MakeMesh(basin));
    city.AddLamp(center + Axis::UP * 8.0f, Color::Hex(0x7FDFFF), 1.3f, 26);
    // As far along the side as out from the middle, so the four trees land on the corners.
    for (const Pose& side : Outward(center, PLOT / 2 - 2))
        AddTree(city, side * Vec3(PLOT / 2 - 2, 0, 0));
}

void AddFloodlight(CityBuilder& city, Vec3 foot) {
    constexpr float HEIGHT = 14;
    city.AddBox(PROPS, foot + Axis::UP * (HEIGHT / 2), {0.4f, HEIGHT, 0.4f}, Color::Hex(0x59607A));
    city.AddBox(GLOW, foot + Axis::UP * HEIGHT, {2.4f, 0.4f, 2.4f}, Colors::WHITE);
    city.AddCollider(foot + Axis::UP * (HEIGHT / 2), {0.4f, HEIGHT, 0.4f});
    city.AddLamp(foot + Axis::UP * HEIGHT, Color::Hex(0xDCEAFF), 2.2f, 44);
}

void AddCarPark(CityBuilder& city, Vec3 center) {
    constexpr float BAY = 3, DEPTH = 5.5f;
    constexpr Color LINE = Color::Hex(0xDDE2EA);
    // A divider reaches 5.5 to either side of the long line, so the 15 of them mark 14 bays on
    // each side. Half numbers such as -5.5 put a parked car midway between two dividers.
    for (const float z : {-17.0f, 0.0f, 17.0f}) {
        city.Mark({center + Vec3(0, 0, z)}, {14 * BAY, 0.15f}, LINE);
        for (int bay = -7; bay <= 7; ++bay)
            city.Mark({center + Vec3(float(bay) * BAY, 0, z)}, {0.15f, 2 * DEPTH}, LINE);
    }
    const std::pair<const char*, Vec3> parked[] = {{"LoafDisplay", {-5.5f * BAY, 0, 19.8f}},
                                                   {"SprigDisplay", {2.5f * BAY, 0, 2.8f}},
                                                   {"SprigDisplay", {-3.5f * BAY, 0, -14.2f}}};
    for (const auto& [key, place] : parked) {
        Assets::Instantiate(key, Pose{center + place}, &city.Root());
        city.AddCollider(center + place + Axis::UP * 0.8f, {1.8f, 1.6f, 4});
    }
    AddFloodlight(city, center);
}

void AddPavement(CityBuilder& city, Vec3 center) {
    // Half of the slab lies below ground, so its top is at KERB, the height to which AddBlock
    // raises what stands on it.
    const Vec3 size(BLOCK_SIZE, 2 * KERB, BLOCK_SIZE);
    city.AddBox(GROUND, center, size, Color::Hex(0x858A9A));
    city.AddCollider(center, size);
}

} // namespace

void AddBlock(CityBuilder& city, IVec2 block) {
    const Use use = UseOf(block);
    const Vec3 center = CenterOf(block), raised = center + Axis::UP * KERB;
    if (use == Use::StuntLot)
        return AddFloodlight(city, center + Vec3(0, 0, 4));
    // Without a slab, the car park is built at ground level, from `center` and not from `raised`.
    if (use != Use::CarPark)
        AddPavement(city, center);
    // Those on opposite sides of a road take turns.
    for (const Pose& side : Outward(center, BLOCK_SIZE / 2 - 0.8f))
        for (const float x : {-10.0f, 27.0f})
            AddStreetLamp(city, side * Pose{{x, 0, 0}});
    switch (use) {
    case Use::Houses: return AddBuildings(city, raised, 2, 9);
    case Use::Towers: return AddBuildings(city, raised, 9, 28);
    case Use::Park: return AddPark(city, raised);
    case Use::Square: return AddSquare(city, raised);
    case Use::CarPark: return AddCarPark(city, center);
    case Use::StuntLot: return;
    }
}
