/*
 * Turns rows of the wheels table into designs and builds their meshes from lathed outlines, with
 * the axle along +y. Tyre and Rim are built apart but share rimRadius and FACE, so their profiles
 * meet when both are drawn in the same place. StoodUp comes last in both, since it turns the axle
 * onto x and the face toward +x. At Far, both swap the detailed profiles for a few plain shapes.
 */
#include "Content/Cars/WheelDesign.h"

#include "Content/Cars/CarTables.h"
#include "Content/Shapes/Shapes.h"

namespace {

using Shapes::At;
using Shapes::Tinted;

// The meshes are built lying down, face up.
constexpr float FACE = WheelDesign::WIDTH / 2;
constexpr int FAR_SPOKES = 5;
constexpr Color RUBBER = Color::Hex(0x24262B), GROOVE = Color::Hex(0x0C0D0F);
constexpr Color DISC = Color::Hex(0x6C717A);

int Sides(Fineness fineness) {
    return fineness == Fineness::Near ? 24 : 12;
}

// An outline that runs inward faces +y, one that runs outward faces -y, and one that runs upward
// faces away from the axle, so reversing the points turns the surface round.
MeshData Spun(std::initializer_list<Vec2> outline, int sides) {
    return Shapes::Lathe({outline.begin(), outline.size()}, sides);
}

MeshData StoodUp(const MeshData& lying) {
    MeshData standing;
    standing.Append(lying, At({}, {0, 0, -90}));
    return standing;
}

// A ridge from the hub to the rim, along +x until its tip turns by `turn` degrees.
MeshData Arm(const WheelDesign& wheel, float turn) {
    const Vec2 section[] = {{1, -0.035f}, {0.7f, 0}, {-0.7f, 0}, {-1, -0.035f}};
    constexpr int STEPS = 2;
    MeshData arm;
    for (int step = 0; step <= STEPS; ++step) {
        const float t = float(step) / float(STEPS);
        const float radius = Lerp(wheel.cover - 0.02f, wheel.rimRadius - 0.008f, t);
        const float height = FACE - Lerp(0.03f, wheel.dish, t) + 0.04f * t * (1 - t);
        const float halfWidth = Lerp(wheel.hubWidth, wheel.tipWidth, t) / 2;
        // The hub end takes 0.3 of the turn: for 20 degrees the three steps turn by 6, 13 and 20,
        // so the arm leans over its length and does not just swing as a whole.
        const Quat around = AngleAxis(turn * (0.3f + 0.7f * t), Axis::UP);
        for (const Vec2& point : section) {
            const Vec3 normal = point.y < 0 ? Vec3(0, 0.1f, point.x) : Vec3(0, 1, point.x * 0.3f);
            arm.AddVertex({around * Vec3(radius, height + point.y, point.x * halfWidth),
                           around * Normalized(normal)});
        }
    }
    Shapes::JoinGrid(arm, 0, std::size(section));
    return arm;
}

void AddKnobs(MeshData& tyre) {
    constexpr int KNOBS = 12;
    const MeshData knob = Tinted(Shapes::Box({0.05f, 0.11f, 0.085f}), RUBBER);
    // Steps of 15 degrees, 24 in all, with the odd ones on the face's side. A knob reaches out to
    // 0.316 + 0.025 = 0.341, past the lowered tread at 0.324.
    for (int i = 0; i < 2 * KNOBS; ++i)
        tyre.Append(knob, At({}, {0, 180.0f * float(i) / KNOBS, 0}) *
                              At({WheelDesign::RADIUS - 0.024f, i % 2 ? 0.068f : -0.068f, 0}));
}

} // namespace

std::vector<WheelDesign> WheelDesign::LoadAll() {
    std::vector<WheelDesign> wheels;
    for (const Json& row : ReadCarTable("wheels")) {
        // The values follow the order of the struct's fields, so a new field must go in at the
        // same place in both. Without "arms", a spoke is a single straight one.
        wheels.push_back({row.at("name"), row.at("rim"), row.at("dish"), row.value("cover", 0.06f),
                          row.value("lip", 0.016f), row.at("spokes"), row.at("hubWidth"),
                          row.at("tipWidth"), row.value("arms", std::vector<float>{0}),
                          row.value("knobbly", false)});
        if (row.contains("stripe"))
            wheels.back().stripe = ReadColor(row["stripe"]);
    }
    return wheels;
}

MeshData WheelDesign::Tyre(Fineness fineness) const {
    const int sides = Sides(fineness);
    const float tread = knobbly ? RADIUS - 0.016f : RADIUS;
    // The cylinder is 0.17 wide, so its face lies at 0.085, just behind the distant rim at FACE -
    // 0.035 = 0.09.
    if (fineness == Fineness::Far)
        return StoodUp(Tinted(Shapes::Cylinder(RADIUS, WIDTH - 0.08f, sides), RUBBER));

    const float wall = (rimRadius + tread) / 2;
    MeshData tyre = Tinted(Spun({{0, 0.02f - FACE},
                                 {wall, -FACE},
                                 {tread - 0.014f, 0.014f - FACE},
                                 {tread, 0.05f - FACE},
                                 {tread, FACE - 0.05f},
                                 {tread - 0.014f, FACE - 0.014f},
                                 {wall, FACE},
                                 {rimRadius - 0.004f, FACE - 0.014f}},
                                sides),
                           RUBBER);
    tyre.Append(Tinted(
        Spun({{rimRadius - 0.004f, FACE - 0.014f}, {rimRadius - 0.02f, 0}, {0, 0}}, sides / 2),
        GROOVE));
    const float disc = rimRadius * 0.76f;
    tyre.Append(Tinted(Spun({{disc, 0.03f}, {disc * 0.5f, 0.03f}}, 20), DISC));
    // Its middle lies 0.006 in front of the rim's cap, so this dark spot shows on the painted
    // centre.
    tyre.Append(Tinted(Spun({{0.03f, FACE - 0.02f}, {0, FACE - 0.012f}}, 10), GROOVE));
    if (knobbly)
        AddKnobs(tyre);
    else
        for (const float y : {-0.04f, 0.04f})
            tyre.Append(Tinted(
                Spun({{tread + 0.001f, y - 0.007f}, {tread + 0.001f, y + 0.007f}}, sides), GROOVE));
    if (stripe)
        tyre.Append(
            Tinted(Spun({{wall + 0.006f, FACE + 0.001f}, {wall - 0.012f, FACE + 0.001f}}, sides),
                   *stripe));
    return StoodUp(tyre);
}

MeshData WheelDesign::Rim(Fineness fineness) const {
    const int sides = Sides(fineness);
    const float inner = rimRadius - lip;
    MeshData rim;
    if (fineness == Fineness::Far) {
        rim = Spun({{rimRadius, FACE - 0.035f}, {rimRadius * 0.88f, FACE - 0.035f}}, sides);
        // A strip is as long as rimRadius and centred at 0.4 of it, so it runs from -0.1 to 0.9:
        // past the axle at one end, and into the ring that starts at 0.88 at the other.
        for (int i = 0; i < FAR_SPOKES; ++i)
            rim.Append(Shapes::Quad({rimRadius, std::max(cover * 0.8f, 0.05f)}),
                       At({}, {0, 360.0f * float(i) / FAR_SPOKES, 0}) *
                           At({rimRadius * 0.4f, FACE - 0.035f, 0}));
    } else {
        // The lip starts hidden under the tyre's face, and its inner wall goes down to dish +
        // 0.035, the depth of an arm's lower edges at the tip.
        rim = Spun({{rimRadius + 0.004f, FACE - 0.016f},
                    {rimRadius - 0.002f, FACE - 0.002f},
                    {inner, FACE - 0.008f},
                    {inner - 0.008f, FACE - dish - 0.035f}},
                   sides);
        rim.Append(
            Spun({{cover, FACE - 0.06f}, {cover - 0.008f, FACE - 0.024f}, {0, FACE - 0.018f}},
                 cover > 0.1f ? sides : 12));
        for (const float turn : arms)
            for (int i = 0; i < spokes; ++i)
                rim.Append(Arm(*this, turn), At({}, {0, 360.0f * float(i) / float(spokes), 0}));
    }
    return StoodUp(Tinted(std::move(rim), Styles::PAINT.color));
}
