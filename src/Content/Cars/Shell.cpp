/*
 * Builds the right half of a car's skin from two rounded boxes, which HalfBox meshes and the Bend
 * functions shape to the design. The constructor bends the body, then cuts arches, wells and
 * cockpit out of the paint, and adds the cabin last. That order matters: each cut works on what
 * the steps before it left in `paint`, and the cockpit's cut has no upper limit, so it would take
 * the cabin's roof too. Patch and Probe read the paint through stencils, and the arches already
 * need them during construction.
 */
#include "Content/Cars/Shell.h"

#include "Content/Shapes/Shapes.h"

#include <fmt/format.h>

namespace {

// The boxes are this large before they are bent, so that their grids and radii are about in metres.
constexpr float BODY_HALF_WIDTH = 0.9f, BODY_HEIGHT = 0.72f;
constexpr float CABIN_HALF_WIDTH = 0.7f, CABIN_HEIGHT = 0.5f, CABIN_LENGTH = 2;
constexpr Vec3 CABIN_RADII{0.11f, 0.085f, 0.17f};
// How far the cabin reaches down into the body.
constexpr float CABIN_ROOT = 0.09f;
// The shape of the nose and the tail fades out over this length.
constexpr float END_REACH = 1.5f;
constexpr float DECK_CROWN = 0.025f, ROOF_CROWN = 0.05f, SCREEN_BOW = 0.14f;
constexpr float COCKPIT_DEPTH = 0.2f;
constexpr float FRAME_WIDTH = 0.022f;
constexpr float LIP_WIDTH = 0.042f, LIP_HEIGHT = 0.013f;
constexpr float PROBE_SIZE = 0.004f;
// Lies behind the whole car from whichever side it is viewed, so a stencil with this depth takes
// all layers of the surface.
constexpr float ANY_DEPTH = -100;

using Bend = std::function<Vec3(Vec3)>;

struct Grid {
    float cell;
    int edgeSteps; // for each 45 degrees
};

// An edge of 90 degrees gets twice the edge steps: four strips when fine, two when coarse.
constexpr Grid FINE_BODY{0.125f, 2}, COARSE_BODY{0.33f, 1};
constexpr Grid FINE_CABIN{0.2f, 2}, COARSE_CABIN{0.6f, 1};

// Where the grid lines cross one axis, for rounded edges of the given radii at either end.
std::vector<float> GridLines(float min, float max, Vec2 radii, const Grid& grid) {
    const float from = min + radii.x, to = max - radii.y;
    // A flat run of 1 m with cells of 0.125 m gets 8 cells; a run shorter than half a cell still
    // gets one.
    const int cells = std::max(1, int(std::lround((to - from) / grid.cell)));
    std::vector<float> lines;
    for (int i = 0; i <= cells; ++i)
        lines.push_back(Lerp(from, to, float(i) / float(cells)));
    for (int i = 1; i <= grid.edgeSteps; ++i) {
        // The tangent spaces the lines by equal angles once Rounded has pulled them onto the arc.
        // With two steps the shares are 0.41 and 1, for 22.5 and 45 degrees; the neighbouring face
        // covers the other 45.
        const float share = std::tan(PI / 4 * float(i) / float(grid.edgeSteps));
        // Lines at the low end go in front, to keep the list ascending. With a radius of 0 they
        // would only repeat the edge, so that end stays sharp.
        if (radii.x > 0)
            lines.insert(lines.begin(), from - radii.x * share);
        lines.push_back(to + radii.y * share);
    }
    return lines;
}

// The right half of a box, open at x = 0. Its bottom edges are sharp.
class HalfBox {
public:
    HalfBox(const Bounds& box, Vec3 radii, const Grid& grid)
        : _box(box), _radii(radii), _lines{GridLines(box.min.x, box.max.x, {0, radii.x}, grid),
                                           GridLines(box.min.y, box.max.y, {0, radii.y}, grid),
                                           GridLines(box.min.z, box.max.z, Vec2(radii.z), grid)} {}

    // Leaves out the bottom and the open side at x = 0. Faces that meet at a rounded edge end on
    // the same points with the same normals, so welding makes them one surface.
    MeshData Skin() const {
        MeshData skin = Face(0, _box.max.x);
        skin.Append(Face(1, _box.max.y));
        skin.Append(Face(2, _box.max.z));
        skin.Append(Face(2, _box.min.z));
        return Welded(skin);
    }

    // Uses the top face for its grid alone. Rounded left the flat x and z in uv; putting them
    // through it again at the lowest y rounds the corners in plan only, so that the rim fits the
    // walls.
    MeshData Bottom() const {
        MeshData bottom = Face(1, _box.max.y);
        for (Vertex& vertex : bottom.vertices) {
            // The top's grid, spread out to the walls.
            vertex.position = Rounded({vertex.uv.x, _box.min.y, vertex.uv.y}).position;
            vertex.normal = Axis::UP;
        }
        return InsideOut(std::move(bottom));
    }

private:
    // Pulls a point of the sharp box onto the rounded one. The core is the box shrunk by the
    // radii, except at its low x and y, which stay sharp. The offset from the core is measured in
    // radii and cut to length 1: with radii of 0.1, an edge point at (0.1, 0.1) from the core
    // moves to (0.071, 0.071), while a point on a flat face stays put. Dividing by the radii once
    // more gives the normal of an ellipsoid, as the three radii may differ.
    Vertex Rounded(Vec3 point) const {
        const Vec3 core = glm::clamp(point, _box.min + Vec3(0, 0, _radii.z), _box.max - _radii);
        Vec3 out = (point - core) / _radii;
        out /= std::max(glm::length(out), 1.0f);
        return {core + out * _radii, Normalized(out / _radii), {point.x, point.z}};
    }

    MeshData Face(int axis, float place) const {
        // Compares exactly, so `place` must be the box's own limit and not a value computed anew.
        const bool isFar = place == _box.max[axis];
        // The two opposite faces swap rows and columns, which reverses the winding, so that both
        // face outward. For axis 0 the far face has z across and y along, the near one y across
        // and z along.
        const int across = (axis + (isFar ? 2 : 1)) % 3, along = 3 - axis - across;
        MeshData face;
        Vec3 point(place);
        for (const float row : _lines[size_t(along)]) {
            point[along] = row;
            for (const float column : _lines[size_t(across)]) {
                point[across] = column;
                face.AddVertex(Rounded(point));
            }
        }
        Shapes::JoinGrid(face, 0, _lines[size_t(across)].size());
        return face;
    }

    Bounds _box;
    Vec3 _radii;
    std::array<std::vector<float>, 3> _lines;
};

// Normals follow from the bend itself, so that reflections do not show the grid.
MeshData Bent(MeshData mesh, const Bend& bend) {
    constexpr float STEP = 0.01f;
    for (Vertex& vertex : mesh.vertices) {
        // Samples on both sides of the vertex, so a bend must also accept points just outside the
        // box, such as x = -0.01. All three slopes come out doubled, which normalizing removes
        // again.
        const auto slope = [&](Vec3 axis) {
            return (bend(vertex.position + axis * STEP) - bend(vertex.position - axis * STEP)) /
                   STEP;
        };
        const Mat3 stretch(slope(Axis::RIGHT), slope(Axis::UP), slope(Axis::FORWARD));
        // The determinant keeps it outward at a sharp corner, where the bend folds the inside over.
        vertex.normal = Normalized(glm::determinant(stretch) *
                                   glm::transpose(glm::inverse(stretch)) * vertex.normal);
        // Has to come after the normal, whose slopes are taken at the unbent position.
        vertex.position = bend(vertex.position);
    }
    return mesh;
}

// `across` is 0 in the middle and 1 at the side.
float TopAt(const BodyDesign& body, float across, float z) {
    return Lerp(body.centre.At(z), body.shoulder.At(z), SmoothStep(std::abs(across) / 0.85f)) -
           DECK_CROWN * across * across;
}

// How far the skin is drawn in from an end of the car. The effect fades with the square of the
// distance: all of it at the very end, a quarter at 0.75 m, none from 1.5 m on. The sweep grows
// slowly at first and then fast: about 0.13 of it at half the width, all of it at the side.
float Setback(const EndDesign& end, float across, float up, float distance) {
    const float square = across * across;
    const float fade = std::max(1 - distance / END_REACH, 0.0f);
    return (end.setback.At(up) + end.sweep * (square + square * square * square) / 2) * fade * fade;
}

// Full up to the arch's edge and gone 0.3 m outside it. Below the hub only the distance in z
// counts, so the flare runs straight down instead of closing into a circle.
float Flare(const AxleDesign& axle, Vec3 point) {
    const Vec2 fromHub(point.z - axle.z, std::max(point.y - axle.wheelRadius, 0.0f));
    return axle.flare * (1 - SmoothStep((glm::length(fromHub) - axle.archRadius) / 0.3f));
}

Vec3 BendBody(const CarDesign& car, Vec3 point) {
    const BodyDesign& body = car.body;
    const float across = point.x / BODY_HALF_WIDTH, up = point.y / BODY_HEIGHT, z = point.z;
    Vec3 bent(0, Lerp(body.bottom.At(z), TopAt(body, across, z), up),
              z - Setback(body.nose, across, up, body.nose.z - z) +
                  Setback(body.tail, across, up, z - body.tail.z));
    // The flares need the bent y and z, because the axle's position is given in the finished car
    // and not in the box.
    bent.x = across * (body.halfWidth.At(z) * body.flank.At(up) + Flare(car.frontAxle, bent) +
                       Flare(car.rearAxle, bent));
    return bent;
}

Vec3 BendCabin(const CarDesign& car, Vec3 point) {
    const CabinDesign& cabin = car.cabin;
    const float across = point.x / CABIN_HALF_WIDTH, up = point.y / CABIN_HEIGHT;
    // `outward` is 1 for the front screen and -1 for the rear one, so that both bow away from the
    // cabin and sweep back toward it at the sides. The bow is greatest at half height: a screen
    // that runs 0.8 m in z gets 0.028 m.
    const auto screenZ = [&](const ScreenDesign& screen, float outward) {
        const float bow = SCREEN_BOW * std::abs(screen.baseZ - screen.roofZ) * up * (1 - up);
        return Lerp(screen.baseZ, screen.roofZ, up) +
               outward * (bow - screen.sweep * across * across * (1 - up / 2));
    };
    // At half height only 0.425 of the way from base width to roof width is done, which leaves the
    // sides slightly convex.
    const float x =
        across * Lerp(cabin.baseHalfWidth, cabin.roofHalfWidth, up * (0.7f + 0.3f * up));
    const float z = Lerp(screenZ(cabin.rear, -1), screenZ(cabin.front, 1), point.z / CABIN_LENGTH);
    const float roof = cabin.roof.At(z) - ROOF_CROWN * across * across;
    // Where the roof line would dive under the deck, the cabin must not turn inside out.
    const float deck = DeckHeight(car.body, x, z);
    // Below the deck `up` is negative: the root at -0.09 gives -0.18, so a cabin 0.5 m high
    // reaches 0.09 m into the body and leaves no gap.
    return {x, deck + std::max(roof - deck, 0.1f) * up, z};
}

// In the unbent cabin, where every pillar is upright.
std::vector<Stencil> WindowStencils(const CabinDesign& cabin, float rounding) {
    constexpr float SILL = 0.035f, HEADER = CABIN_HEIGHT - 0.065f;
    // The panes of the screens start at x = -1, well past the middle, so that the glass reaches x
    // = 0 and the rounded corners on that side fall outside the half.
    const auto pane = [&](float from, float to) {
        return RoundCorners(BoxOutline({from, SILL}, {to, HEADER}), rounding);
    };
    std::vector<Stencil> panes;
    // The last argument keeps each stencil to its own side of the cabin: the front pane takes only
    // z above 1, the rear one only z below 1, and the side windows only x above 0.35.
    panes.emplace_back(View::Front, pane(-1, CABIN_HALF_WIDTH - cabin.front.pillar),
                       CABIN_LENGTH / 2);
    panes.emplace_back(View::Rear, pane(-1, CABIN_HALF_WIDTH - cabin.rear.pillar),
                       -CABIN_LENGTH / 2);
    for (const Vec2& window : cabin.windows)
        panes.emplace_back(View::Side, pane(window.x * CABIN_LENGTH, window.y * CABIN_LENGTH),
                           CABIN_HALF_WIDTH / 2);
    return panes;
}

// Cuts the windows while the cabin is still a box, where the stencils fit, and bends the pieces
// afterwards with the same bend, so that glass, frames and paint still meet.
void BuildCabin(Shell& shell, const CarDesign& car, Fineness fineness) {
    const bool near = fineness == Fineness::Near;
    const Bounds box{{0, -CABIN_ROOT, 0}, {CABIN_HALF_WIDTH, CABIN_HEIGHT, CABIN_LENGTH}};
    MeshData lining = HalfBox(box, CABIN_RADII, COARSE_CABIN).Skin();
    MeshData skin = near ? HalfBox(box, CABIN_RADII, FINE_CABIN).Skin() : lining;

    MeshData glass, frames;
    const std::vector<Stencil> panes = WindowStencils(car.cabin, near ? 0.05f : 0);
    for (const Stencil& pane : panes)
        glass.Append(pane.CutOut(skin));
    // Runs after all the glass is out, so the grown stencils find only a ring 0.022 m wide around
    // each pane. Done earlier, the frames would take the glass with them.
    if (near)
        for (const Stencil& pane : panes)
            frames.Append(pane.Grown(FRAME_WIDTH).CutOut(skin));
    // Only the holes are wanted here; the pieces cut from the lining are dropped.
    for (const Stencil& pane : WindowStencils(car.cabin, 0))
        pane.CutOut(lining);

    const Bend bend = [&car](Vec3 point) { return BendCabin(car, point); };
    shell.paint.Append(Bent(Welded(skin), bend));
    shell.lining.Append(InsideOut(Bent(Welded(lining), bend)));
    shell.windowFrames = Bent(frames, bend);
    // The holes are cut in any case; a car that is not glazed just gets no glass in them.
    if (car.cabin.glazed)
        shell.glass = Bent(glass, bend);
}

// The deck under the cabin becomes dashboard and parcel shelf, with a hollow for the seats.
void SinkCockpit(Shell& shell, const CarDesign& car) {
    const CabinDesign& cabin = car.cabin;
    const float side = cabin.baseHalfWidth - 0.02f;
    // Follows the foot of the cabin, 0.02 m inside it, with the same sweep that BendCabin gives
    // the screens at deck level. The points go once round a convex shape, as a stencil needs.
    Outline footprint{{-1, cabin.rear.baseZ + 0.02f}};
    for (const float across : {0.0f, 0.5f, 0.85f})
        footprint.emplace_back(across * side,
                               cabin.rear.baseZ + 0.02f + cabin.rear.sweep * across * across);
    footprint.emplace_back(side, cabin.rear.baseZ + cabin.rear.sweep + 0.2f);
    footprint.emplace_back(side, cabin.front.baseZ - cabin.front.sweep - 0.2f);
    for (const float across : {0.85f, 0.5f, 0.0f})
        footprint.emplace_back(across * side,
                               cabin.front.baseZ - 0.02f - cabin.front.sweep * across * across);
    footprint.emplace_back(-1, cabin.front.baseZ - 0.02f);

    const float deck = DeckHeight(car.body, 0, cabin.seatZ);
    // Takes the deck out of the paint for good. What lies more than 0.3 m below the deck at the
    // seats stays.
    MeshData inside = Stencil(View::Top, footprint, deck - 0.3f).CutOut(shell.paint);
    const Outline seats =
        BoxOutline({-1, cabin.seatZ - 0.25f}, {side - 0.07f, cabin.seatZ + 0.75f});
    // Takes the seats' area out of `inside`, so that what is left there is the dashboard and the
    // shelf.
    const MeshData floor = Stencil(View::Top, seats, ANY_DEPTH).CutOut(inside);
    shell.lining.Append(inside);
    shell.lining.Append(Extruded(
        floor, [](const Vertex& vertex) { return vertex.position - Axis::UP * COCKPIT_DEPTH; }));
}

// Removes the paint above the well's floor within the outline, presses it flat onto the floor and
// walls the gap. The paint's old normals would shade the floor as if it were still curved, hence
// the upward ones.
void SinkWell(Shell& shell, const WellDesign& well) {
    MeshData piece = Stencil(View::Top, well.outline, well.floor).CutOut(shell.paint);
    for (Vertex& vertex : piece.vertices)
        vertex.normal = Axis::UP;
    shell.lining.Append(Extruded(piece, [&](const Vertex& vertex) {
        return Vec3(vertex.position.x, well.floor, vertex.position.z);
    }));
}

// The edge of an arch, or a line `margin` outside it, from the ground behind the wheel to the
// ground ahead of it.
Outline ArchLine(const AxleDesign& axle, Fineness fineness, float margin) {
    // The number of points depends on the fineness alone, 19 or 9, and not on the margin. CutArch
    // relies on this when it pairs two lines point by point.
    const int steps = fineness == Fineness::Near ? 16 : 6;
    const float radius = axle.archRadius + margin;
    Outline line{{axle.z - radius, 0}};
    for (int i = 0; i <= steps; ++i) {
        const float angle = PI * float(i) / float(steps);
        line.emplace_back(axle.z - radius * std::cos(angle),
                          axle.wheelRadius + radius * std::sin(angle));
    }
    line.emplace_back(axle.z + radius, 0);
    return line;
}

// The body's side at this z and y, or its lower edge where that is higher.
Vec3 OnFlank(const Shell& shell, Vec2 point) {
    const Outline column = BoxOutline({point.x, 0}, {point.x + PROBE_SIZE, 3});
    // Lifts points on the ground up to the sill, as Probe throws where there is no paint.
    point.y = std::max(point.y, shell.Patch(View::Side, column).CalculateBounds().min.y);
    return {shell.Probe(View::Side, point).position.x, point.y, point.x};
}

// Opens the body around a wheel, lines the opening and gives it a rolled lip.
void CutArch(Shell& shell, const CarDesign& car, const AxleDesign& axle, Fineness fineness) {
    // Deep enough for a wheel on full lock.
    const float depth = axle.wheelX - axle.wheelWidth / 2 - 0.16f;
    const Outline edge = ArchLine(axle, fineness, 0);
    const Outline outer = ArchLine(axle, fineness, LIP_WIDTH);
    MeshData lip, well;
    // All probing happens before the stencil below opens the arch, while there is still paint to
    // hit.
    for (size_t i = 0; i < edge.size(); ++i) {
        const Vec3 in = OnFlank(shell, edge[i]), out = OnFlank(shell, outer[i]);
        const Vec3 toHub = Normalized(ProjectOnPlane(in - out, Axis::RIGHT));
        const Vec3 proud = Axis::RIGHT * LIP_HEIGHT;
        // The lip's profile in four points: it starts sunk 4 mm into the skin, stands 13 mm proud
        // at 0.3 of its width and at the edge, then turns 6 mm into the opening and ends behind
        // the skin. The sunken ends hide its borders.
        for (const Vec3& point : {out - proud / 3.0f, Lerp(out, in, 0.3f) + proud, in + proud,
                                  in + toHub * 0.006f - proud})
            lip.AddVertex({point});
        // From the edge straight in to `depth`, then to one point shared by the whole arch, which
        // closes the inner wall like a fan.
        for (const Vec3& point :
             {in, Vec3(depth, in.y, in.z), Vec3(depth, car.body.bottom.At(axle.z), axle.z)})
            well.AddVertex({point, toHub});
    }
    // The row lengths, 4 here and 3 below, must match the points added in each step of the loop.
    Shapes::JoinGrid(lip, 0, 4);
    Shapes::JoinGrid(well, 0, 3);
    lip.RecalculateNormals();
    if (fineness == Fineness::Near)
        shell.archLips.Append(lip);
    shell.wells.Append(well);

    // Starts at `depth`, so only the outer skin is opened. The underside is cut as well, since the
    // arch reaches down to the ground.
    const Stencil stencil(View::Side, edge, depth);
    stencil.CutOut(shell.paint);
    stencil.CutOut(shell.underside);
}

} // namespace

float DeckHeight(const BodyDesign& body, float x, float z) {
    // Turns x back into the share of the width that TopAt expects: with a half width of 0.9 at the
    // top, x = 0.45 becomes 0.5. Flares and setbacks are left out.
    return TopAt(body, x / (body.halfWidth.At(z) * body.flank.At(1)), z);
}

Shell::Shell(const CarDesign& design, Fineness fineness) {
    const BodyDesign& body = design.body;
    const bool near = fineness == Fineness::Near;
    const Bounds box{{0, 0, body.tail.z}, {BODY_HALF_WIDTH, BODY_HEIGHT, body.nose.z}};
    const Vec3 radii = body.edgeRadius * Vec3(1.1f, 1, 1.4f);
    const Bend bend = [&design](Vec3 point) { return BendBody(design, point); };
    paint = Bent(HalfBox(box, radii, near ? FINE_BODY : COARSE_BODY).Skin(), bend);
    underside = Bent(HalfBox(box, radii, COARSE_BODY).Bottom(), bend);
    // Has to be measured before the first arch, because Patch takes its default depths from it. It
    // leaves out the cabin.
    bodyBounds = paint.CalculateBounds();

    CutArch(*this, design, design.frontAxle, fineness);
    CutArch(*this, design, design.rearAxle, fineness);
    for (const WellDesign& well : design.wells)
        SinkWell(*this, well);
    SinkCockpit(*this, design);
    BuildCabin(*this, design, fineness);
    paint = Welded(paint);
}

MeshData Shell::Patch(View view, const Outline& outline, std::optional<float> from,
                      float margin) const {
    // In the order of View. With the nose at z = 2 and the tail at z = -2, a front patch takes
    // what is ahead of 1.25 and a rear one what is behind -1.4; a side patch takes the outer 0.4
    // of the half width, a top one the upper half.
    const float depths[] = {bodyBounds.max.z - 0.75f, -bodyBounds.min.z - 0.6f,
                            bodyBounds.max.x * 0.6f, bodyBounds.Center().y};
    return Stencil(view, outline, from.value_or(depths[size_t(view)])).Grown(margin).Copy(paint);
}

Vertex Shell::Probe(View view, Vec2 point) const {
    const MeshData hits = Patch(view, BoxOutline(point, point + PROBE_SIZE), ANY_DEPTH);
    if (hits.vertices.empty())
        throw std::runtime_error(fmt::format("There is no paint at ({}, {})", point.x, point.y));
    // A line of sight can pass through several layers, such as roof and deck; the vertex furthest
    // toward the viewer is the one that is seen.
    return std::ranges::max(hits.vertices, {}, [view](const Vertex& vertex) {
        return glm::dot(vertex.position, TowardViewer(view));
    });
}
