/*
 * Assembles the parts of a car's body by style, from the finished shell and the car's design.
 * BuildBodywork adds the shell's own pieces first, then marks and blocks, and for the near model
 * also mirrors, seats, plate and running gear. Marks are patches cut from the shell and moved
 * along its normals, so they follow its curves. The plate takes its place from PlatePose, which
 * others can call too.
 */
#include "Content/Cars/Bodywork.h"

#include "Content/Shapes/Shapes.h"

namespace {

using Shapes::At;

// The distance between neighbouring layers, which keeps surfaces that lie over each other from
// coinciding.
constexpr float LAYER_GAP = 0.003f;
constexpr float RIM_WIDTH = 0.016f;
constexpr float PLATE_THICKNESS = 0.05f;
constexpr Style SEAT{Finish::Matte, Color::Hex(0x6B7280)};

// Shared by the seat and the steering wheel, so a change moves both.
float SeatX(const CarDesign& car) {
    return car.cabin.roofHalfWidth * 0.56f;
}

Move AlongNormal(float distance) {
    return [distance](const Vertex& vertex) { return vertex.position + vertex.normal * distance; };
}

void AddMark(Panels& panels, const Shell& shell, const MarkDesign& mark, Fineness fineness) {
    const bool near = fineness == Fineness::Near;
    if (mark.fine && !near)
        return;
    const MeshData patch = shell.Patch(mark.view, mark.outline, mark.from);
    // A rim lies just under its mark, and each layer leaves room for one.
    const int layer = 2 * mark.layer;
    if (mark.raise > 0 && near)
        panels.Add(mark.style, Raised(patch, mark.raise));
    else
        panels.Add(mark.style, Lifted(patch, layer + int(mark.raise / LAYER_GAP)));
    if (mark.rim && near)
        panels.Add(*mark.rim,
                   Lifted(shell.Patch(mark.view, mark.outline, mark.from, RIM_WIDTH), layer - 1));
}

void AddMirror(Panels& panels, const CarDesign& car) {
    const CabinDesign& cabin = car.cabin;
    // A fifth of the way up the windscreen, then back by its sweep and a fixed 0.16.
    const float z = Lerp(cabin.front.baseZ, cabin.front.roofZ, 0.2f) - cabin.front.sweep - 0.16f;
    const Vec3 foot(cabin.baseHalfWidth, DeckHeight(car.body, cabin.baseHalfWidth, z), z);
    const Mat4 housing = At(foot + Vec3(0.17f, 0.085f, 0), {0, 12, 4});
    panels.Add(Styles::BLACK, Shapes::Box({0.16f, 0.025f, 0.05f}),
               At(foot + Vec3(0.04f, 0.03f, 0.01f), {0, 0, 20}));
    panels.Add(Styles::PAINT, Shapes::RoundedBox({0.19f, 0.11f, 0.09f}, 0.04f), housing);
    // The housing is 0.09 deep, so its back lies at -0.045; the glass reaches from -0.038 to
    // -0.048 and stands out by 0.003.
    panels.Add(Styles::CHROME, Shapes::Box({0.13f, 0.06f, 0.01f}), housing * At({0, 0, -0.043f}));
}

void AddSeat(Panels& panels, const CarDesign& car) {
    const float deck = DeckHeight(car.body, 0, car.cabin.seatZ);
    const float room = car.cabin.roof.At(car.cabin.seatZ) - deck;
    // The joint of cushion and headrest sinks in a low cabin: 0.5 of room puts it 0.15 above the
    // deck, while 0.9 would give 0.27 and is held at 0.2.
    const Mat4 back =
        At({SeatX(car), deck + std::min(room * 0.3f, 0.2f), car.cabin.seatZ}, {-14, 0, 0});
    panels.Add(SEAT, Shapes::RoundedBox({0.42f, 0.44f, 0.13f}, 0.06f), back * At({0, -0.2f, 0}));
    panels.Add(SEAT, Shapes::RoundedBox({0.22f, 0.15f, 0.1f}, 0.045f), back * At({0, 0.09f, 0}));
}

void AddPlate(Panels& panels, const CarDesign& car, const Shell& shell) {
    // The pose marks the plate's outer face and its z axis points into the car, so half the
    // thickness brings that face onto it.
    const Mat4 place = PlatePose(car, shell).Matrix() * At({0, 0, PLATE_THICKNESS / 2});
    panels.AddOnce(Styles::WHITE, Shapes::Box({PLATE_SIZE, PLATE_THICKNESS}), place);
    // Larger by 0.015 on each side and set back by 0.004, so it shows as a dark border round the
    // white.
    panels.AddOnce(Styles::BLACK, Shapes::Box({PLATE_SIZE + 0.03f, PLATE_THICKNESS - 0.008f}),
                   place);
}

// Axles and a gearbox tunnel: a stunt car shows its belly.
void AddRunningGear(Panels& panels, const CarDesign& car) {
    // Each axle sits at the height of its wheel's radius, which takes the ground to be at y = 0,
    // and ends 0.05 short of each wheel's centre.
    for (const AxleDesign& axle : {car.frontAxle, car.rearAxle})
        panels.AddOnce(Styles::PLASTIC, Shapes::Cylinder(0.05f, 2 * axle.wheelX - 0.1f, 8),
                       At({0, axle.wheelRadius, axle.z}, {0, 0, 90}));
    // Centred on z = 0, which joins the axles because ReadAxle puts them at equal distances before
    // and behind it.
    panels.Add(Styles::STEEL, Shapes::Cylinder(0.04f, car.frontAxle.z - car.rearAxle.z, 6),
               At({0.14f, car.body.bottom.At(0), 0}, {90, 0, 0}));
}

} // namespace

MeshData Lifted(const MeshData& patch, int layer) {
    return Moved(patch, AlongNormal(LAYER_GAP * float(layer)));
}

MeshData Raised(const MeshData& patch, float thickness) {
    return Extruded(patch, AlongNormal(thickness));
}

Panels BuildBodywork(const CarDesign& design, const Shell& shell, Fineness fineness) {
    const bool near = fineness == Fineness::Near;
    Panels panels;
    panels.Add(Styles::PAINT, shell.paint);
    panels.Add(Styles::BLACK, shell.wells);
    panels.Add(Styles::PLASTIC, shell.underside);
    panels.Add(Styles::PLASTIC, shell.lining);
    panels.Add(Styles::GLOSS_BLACK, shell.windowFrames);
    panels.Add(Styles::GLASS, shell.glass);
    for (const MarkDesign& mark : design.marks)
        AddMark(panels, shell, mark, fineness);
    for (const BlockDesign& block : design.blocks) {
        // Below half the shortest side, so the rounding fits: a block of 0.5 by 0.1 by 0.2 gets
        // 0.04.
        const float radius = 0.4f * std::min({block.size.x, block.size.y, block.size.z});
        const MeshData box =
            near ? Shapes::RoundedBox(block.size, radius) : Shapes::Box(block.size);
        (panels.*(block.center.x == 0 ? &Panels::AddOnce : &Panels::Add))(
            block.style, box, At(block.center, block.euler));
    }
    if (!near)
        return panels;

    panels.Add(design.archLips, shell.archLips);
    AddMirror(panels, design);
    AddSeat(panels, design);
    AddPlate(panels, design, shell);
    AddRunningGear(panels, design);
    return panels;
}

MeshData BuildSteeringWheel() {
    MeshData wheel;
    wheel.Append(Shapes::Torus(0.15f, 0.02f, 14, 5), At({}, {90, 0, 0}));
    // The bar reaches 0.145 to either side and the spoke below it 0.145 down, so both end within
    // the ring.
    wheel.Append(Shapes::Box({0.29f, 0.05f, 0.025f}));
    wheel.Append(Shapes::Box({0.05f, 0.15f, 0.025f}), At({0, -0.07f, 0}));
    return Shapes::Tinted(std::move(wheel), Styles::BLACK.color);
}

Pose SteeringWheelPose(const CarDesign& design) {
    const float z = design.cabin.seatZ + 0.62f;
    return {{-SeatX(design), DeckHeight(design.body, 0, z) - 0.01f, z}, FromEuler({20, 0, 0})};
}

Pose PlatePose(const CarDesign& design, const Shell& shell) {
    // Probes the shell at the plate's height and drops the sideways part of the normal, so the
    // plate leans with the tail but never turns to one side.
    const Vertex spot = shell.Probe(View::Rear, {0, design.plateHeight});
    const Vec3 inward = -Normalized({0, spot.normal.y, spot.normal.z});
    // Moved outwards by half of PLATE_THICKNESS, so the plate is half sunk in the shell; a change
    // to one needs a change to the other.
    return {Vec3(0, spot.position.y, spot.position.z) - inward * 0.025f, LookRotation(inward)};
}
