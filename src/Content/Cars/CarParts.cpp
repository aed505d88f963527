/*
 * Builds the bumpers, bonnet parts and spoilers that can be swapped on a car. Each recipe reads a
 * few measures from the design, finds the surface with the shell's Probe or cuts a piece out of it
 * with Patch, and adds the result to the caller's Panels. Pieces described for the right half go
 * through Add, while those that are already whole, such as a box on the centre line, go through
 * AddOnce. PART_SLOTS lists the recipes, and the position of a recipe in its slot is the variant
 * number used in PartKey.
 */
#include "Content/Cars/CarParts.h"

#include "Content/Cars/Bodywork.h"
#include "Content/Shapes/Shapes.h"

namespace {

using Shapes::At;
using Shapes::RoundedBox;

// A band around the foot of the nose or the tail, standing out by `reach` at its lower edge.
MeshData Valance(const CarDesign& car, const Shell& shell, View view, float height, float reach) {
    const bool front = view == View::Front;
    const AxleDesign& axle = front ? car.frontAxle : car.rearAxle;
    const float top = car.body.bottom.At(front ? car.body.nose.z : car.body.tail.z) + height;
    // The last argument keeps the band clear of the wheel: it takes only what lies at least 4 cm
    // beyond the arch. With an axle at z = -1.3 and an arch of 0.35 the limit is 1.69, a distance
    // from the middle, hence the abs.
    const MeshData band = shell.Patch(view, BoxOutline({-1, 0}, {2, top}),
                                      std::abs(axle.z) + axle.archRadius + 0.04f);
    return Extruded(band, [&](const Vertex& vertex) {
        const Vec3 out = Normalized(ProjectOnPlane(vertex.normal, Axis::UP));
        // Runs from 0 at the band's top to 1 at the body's lower edge. With ChinLip's reach of
        // 0.03 the front stands out 9 mm at the top and 30 mm at the bottom, where it also hangs
        // 25 mm lower. Sideways it swells only half as much.
        const float lowness = InverseLerp(top, top - height, vertex.position.y);
        return vertex.position + out * Vec3(0.5f, 0, 1) * reach * (0.3f + 0.7f * lowness) -
               Axis::UP * 0.025f * lowness;
    });
}

Vec3 FootOfTail(const CarDesign& car, const Shell& shell, float x) {
    return shell.Probe(View::Rear, {x, car.body.bottom.At(car.body.tail.z) + 0.06f}).position;
}

void AddExhaust(Panels& panels, Vec3 place, float radius) {
    const Vec2 pipe[] = {{radius, -0.1f}, {radius, 0.1f}, {radius, 0.1f}, {radius * 0.75f, 0.1f}};
    // Turns the lathe's axis from up to -z, so the end of the profile at 0.1 is the one that
    // points backward.
    const Mat4 backward = At(place, {-90, 0, 0});
    panels.Add(Styles::CHROME, Shapes::Lathe(pipe, 12), backward);
    // The black disc sits 2 mm inside the pipe's end and is a little wider than the hole, 0.8
    // against 0.75 of the radius, so no gap shows around it.
    const Vec2 mouth[] = {{radius * 0.8f, 0.098f}, {0, 0.098f}};
    panels.Add(Styles::BLACK, Shapes::Lathe(mouth, 12), backward);
}

// `count` is for one side. The fins stand at x = 0.08, 0.24, 0.40 and so on, each probing the tail
// for itself so that the row follows its curve.
void AddFins(Panels& panels, const CarDesign& car, const Shell& shell, int count, float height) {
    for (int i = 0; i < count; ++i)
        panels.Add(Styles::BLACK, Shapes::Box({0.018f, height, 0.34f}),
                   At(FootOfTail(car, shell, 0.08f + 0.16f * float(i)) + Vec3(0, -0.05f, 0.04f),
                      {10, 0, 0}));
}

void ChinLip(Panels& panels, const CarDesign& car, const Shell& shell) {
    panels.Add(Styles::PLASTIC, Valance(car, shell, View::Front, 0.045f, 0.03f));
}

void Splitter(Panels& panels, const CarDesign& car, const Shell& shell) {
    panels.Add(Styles::PAINT, Valance(car, shell, View::Front, 0.09f, 0.08f));
    // A thin blade under the painted band: it reaches 19 cm out against the band's 8, and is
    // lowered by 2 cm to show beneath it.
    panels.Add(Styles::BLACK, Valance(car, shell, View::Front, 0.02f, 0.19f), At({0, -0.02f, 0}));
    const float bottom = car.body.bottom.At(car.body.nose.z);
    for (const float height : {0.14f, 0.22f}) {
        const Vec2 corner(car.body.halfWidth.At(car.body.nose.z) * 0.9f, bottom + height);
        panels.Add(Styles::BLACK, RoundedBox({0.14f, 0.014f, 0.26f}, 0.006f),
                   At(shell.Probe(View::Front, corner).position, {14, -35, 0}));
    }
}

void RallyBar(Panels& panels, const CarDesign& car, const Shell& shell) {
    // Measured from the foremost point of the body rather than from the nose's z, so the bar
    // stands 7 cm clear of any nose shape.
    const Vec3 foot(0, car.body.bottom.At(car.body.nose.z), shell.bodyBounds.max.z + 0.07f);
    panels.Add(Styles::PLASTIC, Valance(car, shell, View::Front, 0.08f, 0.05f));
    panels.AddOnce(Styles::CHROME, RoundedBox({0.8f, 0.025f, 0.3f}, 0.01f),
                   At(foot + Vec3(0, 0, -0.1f), {-24, 0, 0}));
    panels.AddOnce(Styles::CHROME, RoundedBox({1.2f, 0.06f, 0.06f}, 0.028f),
                   At(foot + Vec3(0, 0.14f, 0)));
    // Runs from just ahead of the bar's middle back past the foremost point of the body, so that
    // the bar is visibly held by something.
    panels.Add(Styles::PLASTIC, RoundedBox({0.05f, 0.06f, 0.3f}, 0.02f),
               At(foot + Vec3(0.32f, 0.13f, -0.14f)));
    for (const float x : {0.15f, 0.42f}) {
        // Turned to face ahead. The lens is placed in the lamp's own space, where y is the way it
        // shines, so its 0.042 moves it towards the front of the housing.
        const Mat4 lamp = At(foot + Vec3(x, 0.26f, 0), {90, 0, 0});
        panels.Add(Styles::PLASTIC, Shapes::Cylinder(0.1f, 0.09f, 14, 0.015f), lamp);
        panels.Add(Styles::HEAD_LAMP, Shapes::Cylinder(0.08f, 0.02f, 14, 0.008f),
                   lamp * At({0, 0.042f, 0}));
    }
}

void TwinPipes(Panels& panels, const CarDesign& car, const Shell& shell) {
    panels.Add(Styles::PLASTIC, Valance(car, shell, View::Rear, 0.1f, 0.03f));
    AddExhaust(panels, FootOfTail(car, shell, 0.52f) + Vec3(0, -0.01f, 0.02f), 0.045f);
}

void Diffuser(Panels& panels, const CarDesign& car, const Shell& shell) {
    panels.Add(Styles::BLACK, Valance(car, shell, View::Rear, 0.14f, 0.06f));
    AddFins(panels, car, shell, 2, 0.12f);
    for (const float x : {0.45f, 0.57f})
        AddExhaust(panels, FootOfTail(car, shell, x) + Vec3(0, 0, -0.01f), 0.052f);
}

void RaceTail(Panels& panels, const CarDesign& car, const Shell& shell) {
    panels.Add(Styles::PAINT, Valance(car, shell, View::Rear, 0.13f, 0.1f));
    panels.Add(Styles::BLACK, Valance(car, shell, View::Rear, 0.02f, 0.18f), At({0, -0.02f, 0}));
    AddFins(panels, car, shell, 4, 0.19f);
    // At x = 0.085 with a radius of 0.075 the pipe ends 1 cm short of the centre line, which
    // leaves 2 cm between it and its twin. A larger radius needs a larger x.
    AddExhaust(panels, FootOfTail(car, shell, 0.085f) + Vec3(0, 0.06f, -0.06f), 0.075f);
}

// On the bonnet's centre line, leaning with it.
Mat4 OnBonnet(const CarDesign& car, const Shell& shell, float x = 0) {
    // Two fifths of the way from the foot of the windscreen to the nose: with these at 0.6 and 2.1
    // the spot is at z = 1.2. Whatever is multiplied onto the result is measured along the
    // bonnet's slope, not the ground.
    const float z = Lerp(car.cabin.front.baseZ, car.body.nose.z, 0.4f);
    const Vertex spot = shell.Probe(View::Top, {x, z});
    return Pose{{x, spot.position.y, z}, FromToRotation(Axis::UP, spot.normal)}.Matrix();
}

void Vents(Panels& panels, const CarDesign& car, const Shell& shell) {
    const float z = car.cabin.front.baseZ + 0.1f;
    for (int i = 0; i < 3; ++i) {
        const Vec2 corner(0.34f, z + 0.055f * float(i));
        // The slots are cut from the shell itself and so bend with the bonnet. Each is 2.5 cm long
        // with 3 cm between them.
        panels.Add(
            Styles::BLACK,
            Lifted(shell.Patch(View::Top, BoxOutline(corner, corner + Vec2(0.17f, 0.025f))), 3));
    }
}

void Scoop(Panels& panels, const CarDesign& car, const Shell& shell) {
    // A short bonnet limits the scoop: 0.8 m of it gives 0.56 m, and from about 0.89 m on the
    // length stays at 0.62.
    const float length = std::min(0.62f, 0.7f * (car.body.nose.z - car.cabin.front.baseZ));
    const Mat4 place = OnBonnet(car, shell) * At({0, -0.005f, 0}, {-9, 0, 0});
    panels.AddOnce(Styles::PAINT, RoundedBox({0.56f, 0.13f, length}, 0.045f, 2), place);
    // Tied to the scoop's length, so the mouth stays at its front end on every car. The tilt of -9
    // degrees in `place` raises that end.
    panels.Add(Styles::BLACK, RoundedBox({0.21f, 0.055f, 0.05f}, 0.02f),
               place * At({0.12f, 0.012f, length / 2 - 0.02f}));
}

void Supercharger(Panels& panels, const CarDesign& car, const Shell& shell) {
    constexpr Style RED{Finish::Matte, Color::Hex(0xE0262C)};
    const Mat4 place = OnBonnet(car, shell);
    panels.AddOnce(Styles::BLACK, RoundedBox({0.46f, 0.05f, 0.5f}, 0.02f), place);
    panels.AddOnce(Styles::STEEL, RoundedBox({0.32f, 0.16f, 0.38f}, 0.05f),
                   place * At({0, 0.05f, 0}));
    panels.AddOnce(Styles::CHROME, RoundedBox({0.42f, 0.13f, 0.32f}, 0.055f, 2),
                   place * At({0, 0.19f, 0.02f}));
    panels.AddOnce(Styles::BLACK, Shapes::Cylinder(0.06f, 0.05f, 10),
                   place * At({0, 0.06f, 0.21f}, {90, 0, 0}));
    // Both sides are listed because AddOnce is used; the middle one must not be doubled.
    for (const float x : {-0.115f, 0.0f, 0.115f})
        panels.AddOnce(RED, Shapes::Cylinder(0.046f, 0.05f, 10),
                       place * At({x, 0.19f, 0.16f}, {90, 0, 0}));
}

// A wing section, thick in front, drawn out from the middle and swept back at its tips.
MeshData Aerofoil(float halfSpan, float chord) {
    MeshData wing = Shapes::Surface(6, 10, [=](float u, float v) {
        // One turn of v goes around the whole section: over the top from the trailing edge to the
        // leading one at v = 0.5, then back underneath, where the sine is negative. The camber
        // lifts the trailing edge by a fifth of the chord.
        const float along = (1 - std::cos(2 * PI * v)) / 2; // 0 at the trailing edge
        const float thickness = 0.09f * chord * std::sin(2 * PI * v) * (0.35f + along);
        const float camber = 0.2f * chord * (1 - along) * (1 - along);
        return Vec3(u * halfSpan, thickness + camber, (along - 0.5f) * chord + 0.05f * u * u);
    });
    return wing;
}

void AddWing(Panels& panels, const CarDesign& car, const Shell& shell, const Style& style,
             float height, float halfSpan, float chord, float plateHeight) {
    const Vec3 foot = shell.Probe(View::Top, car.spoilerFoot).position;
    const Vec3 middle(0, foot.y + height, foot.z - 0.4f * height - 0.04f);
    panels.Add(style, Aerofoil(halfSpan, chord), At(middle));
    // The end plates have the Paint finish even on a black wing; a painted wing passes its own
    // style on to them.
    panels.Add(style.finish == Finish::Paint ? style : Styles::PAINT,
               RoundedBox({0.022f, plateHeight, chord * 1.12f}, 0.01f),
               At(middle + Vec3(halfSpan, 0.02f, 0.05f), {6, 0, 0}));
    // The strut's top lies 0.4 times the height behind its foot, a lean of about 22 degrees
    // whatever the height, which is the angle used below. Change the two together. The strut is 4
    // cm too long and centred 2 cm low, so the surplus sinks into the body.
    const Vec3 top(foot.x, middle.y, middle.z + 0.04f);
    panels.Add(Styles::GLOSS_BLACK, Shapes::Box({0.025f, glm::distance(foot, top) + 0.04f, 0.11f}),
               At((foot + top) / 2.0f - Axis::UP * 0.02f, {-22, 0, 0}));
}

void Ducktail(Panels& panels, const CarDesign& car, const Shell& shell) {
    const Vec2 foot = car.spoilerFoot;
    const float height = shell.Probe(View::Top, foot).position.y;
    const Outline strip = BoxOutline({-1, foot.y - 0.08f}, {foot.x + 0.18f, foot.y + 0.14f});
    MeshData lip =
        Extruded(shell.Patch(View::Top, strip, height - 0.12f), [&](const Vertex& vertex) {
            // Grows from 0 at the strip's front edge to 1 at its rear. Squared, it lets the lip
            // leave the deck gently: halfway along, it has risen only a quarter of its 6.5 cm.
            const float rise = InverseLerp(foot.y + 0.14f, foot.y - 0.08f, vertex.position.z);
            return vertex.position + Vec3(0, 0.065f, -0.11f) * rise * rise + Axis::UP * 0.009f;
        });
    // Bending the strip has changed its slopes, so the normals taken from the deck no longer fit.
    lip.RecalculateNormals();
    panels.Add(car.stockSpoiler, lip);
}

void SportWing(Panels& panels, const CarDesign& car, const Shell& shell) {
    AddWing(panels, car, shell, Styles::PAINT, 0.13f, car.spoilerFoot.x + 0.24f, 0.26f, 0.09f);
}

void RaceWing(Panels& panels, const CarDesign& car, const Shell& shell) {
    AddWing(panels, car, shell, Styles::GLOSS_BLACK, 0.29f, car.spoilerFoot.x + 0.42f, 0.36f, 0.2f);
}

} // namespace

std::string PartKey(const CarDesign& design, const PartSlot& slot, size_t variant) {
    return design.name + slot.name + std::to_string(variant);
}

// The order within a slot matters: number 0 is the stock part, which AddPart hides sooner, and the
// numbers go into the keys.
const std::array<PartSlot, 4> PART_SLOTS{{
    {"FrontBumper", "tuning.frontBumper", {ChinLip, Splitter, RallyBar}},
    {"RearBumper", "tuning.rearBumper", {TwinPipes, Diffuser, RaceTail}},
    {"Bonnet", "tuning.bonnet", {Vents, Scoop, Supercharger}},
    {"Spoiler", "tuning.spoiler", {Ducktail, SportWing, RaceWing}},
}};
