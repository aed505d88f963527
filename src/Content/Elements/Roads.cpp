/*
 * Builds the drivable road pieces. Each public function only captures its parameters by value and
 * returns a Shape; the geometry is made when that Shape is called with a TrackBuilder. Typically
 * it lays out a TrackPath from the origin along +z, sweeps a road, channel or pipe profile along
 * it, and records the path's end as the exit from which the road goes on. Crossing and Fork record
 * several exits, while DeadEnd, QuarterPipe and PipeCap record none. In a path, a width or bank
 * that is set applies to the segment after it, which changes over to it along its length.
 */
#include "Content/Elements/Roads.h"

#include "Content/Shapes/Shapes.h"
#include "Content/Track/Scenery.h"

namespace Roads {
namespace {

using Shapes::At;

// A sideways bend drives as well with fewer facets. A map of many types spends
// most of its loading time on their triangles.
constexpr float BEND_FACETS = 5;

// With true arcs, so that a quarter turn ends its radius away.
TrackPath Path(float width = WIDTH, const Pose& start = {}) {
    return TrackPath(width, start).Easing(0);
}

// The straight of no length takes up the bank at once, so that the path begins already leaning
// instead of rolling into it.
TrackPath Leaning(float bank) {
    return Path().Bank(bank).Straight(0).Next();
}

// Runs on, for `run` metres at least, to the next point of the grid.
TrackPath& OntoGrid(TrackPath& path, float run) {
    // Sideways and up go to the nearest grid point, but forward goes to the first one that is at
    // least `run` away. From (0, 7, 52) with a run of 30 the target is (0, 5, 90), a shift of (0,
    // -2, 38). The difference is taken along the fixed axes, so the path has to end level and
    // facing +z. The caller's path itself is extended.
    const Vec3 end = path.End().position;
    const Vec3 target(GRID.x * std::round(end.x / GRID.x), GRID.y * std::round(end.y / GRID.y),
                      GRID.z * std::ceil((end.z + run) / GRID.z));
    return path.Shift(target - end);
}

void Pave(TrackBuilder& builder, const TrackPath& path, Edge edge = Edge::Rail) {
    builder.Sweep(path, Profiles::Road(edge));
}

// The same, where the road goes on from the path's end.
void PaveOn(TrackBuilder& builder, const TrackPath& path, Edge edge = Edge::Rail) {
    // The signature matches Pave's so that Crossing can pick either one through a function
    // pointer. Default arguments do not apply in such a call, which is why it passes the edge.
    Pave(builder, path, edge);
    builder.Exit(path.End());
}

void SweepOn(TrackBuilder& builder, const TrackPath& path, const TrackProfile& profile) {
    builder.Sweep(path, profile);
    builder.Exit(path.End());
}

// A quarter of a flat ring that faces along z, from straight up to the left.
MeshData Sector(float inner, float outer, float depth) {
    constexpr int STEPS = 8;
    MeshData sector;
    // Eight pieces of 11.25 degrees, each a convex four-sided prism, where the whole quarter ring
    // would be a concave outline.
    for (int step = 0; step < STEPS; ++step) {
        const float from = PI / 2 * float(step) / STEPS, to = PI / 2 * float(step + 1) / STEPS;
        const Vec2 a(-std::sin(from), std::cos(from)), b(-std::sin(to), std::cos(to));
        // Runs clockwise, as do the other outlines given to Prism. Keep that order, or the faces
        // would be wound differently from the rest.
        const Vec2 outline[] = {a * inner, b * inner, b * outer, a * outer};
        sector.Append(Shapes::Prism(outline, depth));
    }
    return sector;
}

} // namespace

Shape Straight(float length, Edge edge, float width) {
    // Only the exact standard width gets the Road surface; any other, such as NARROW or WIDE, gets
    // Deck.
    const TrackSurface deck = width == WIDTH ? TrackSurface::Road : TrackSurface::Deck;
    return [=](TrackBuilder& builder) {
        SweepOn(builder, Path(width).Straight(length), Profiles::Road(edge, edge, deck));
    };
}

Shape Taper(float fromWidth, float toWidth) {
    return [=](TrackBuilder& builder) {
        // A rail is kept only if neither end is narrower than WIDTH: 14 to 28 has rails, 14 to 7
        // has kerbs.
        const Edge edge = std::min(fromWidth, toWidth) < WIDTH ? Edge::Kerb : Edge::Rail;
        SweepOn(builder, Path(fromWidth).Width(toWidth).Straight(30),
                Profiles::Road(edge, edge, TrackSurface::Deck));
    };
}

Shape Shift(Vec3 offset) {
    return [=](TrackBuilder& builder) { PaveOn(builder, Path().Shift(offset)); };
}

Shape Weave(Vec3 offset, int count) {
    return [=](TrackBuilder& builder) {
        TrackPath path = Path();
        // The way back reverses right and up but keeps forward. An offset of (10, 0, 40) with a
        // count of 2 goes to x = 10, 0, 10, 0 and ends at z = 160.
        for (int i = 0; i < count; ++i)
            path.Shift(offset).Shift(offset * Vec3(-1, -1, 1));
        PaveOn(builder, path);
    };
}

Shape Crossing() {
    return [](TrackBuilder& builder) {
        constexpr float HALF = 20;
        const Mat4 middle = At({0, 0, HALF});
        // A slab as wide as the road, sunk by half its thickness so that its top is level with the
        // arms.
        builder.Add(TrackSurface::Deck, Shapes::Box({WIDTH, Profiles::SLAB_THICKNESS, WIDTH}),
                    middle * At({0, -Profiles::SLAB_THICKNESS / 2, 0}));
        for (const float yaw : {0.0f, 90.0f, 180.0f, 270.0f}) {
            // Turns about the middle first and then moves out by half a road width, to the edge of
            // the slab. Each arm is 13 m long and ends 20 m from the middle. The one at 180
            // degrees ends at the origin; the others give exits at z = 40 and at x = 20 and -20.
            const Pose arm = Pose{{0, 0, HALF}, FromEuler({0, yaw, 0})} * Pose{{0, 0, WIDTH / 2}};
            const TrackPath path = Path(WIDTH, arm).Straight(HALF - WIDTH / 2);
            // The arm that comes back is the way in.
            (yaw == 180 ? Pave : PaveOn)(builder, path, Edge::Rail);
        }
    };
}

Shape Fork() {
    return [](TrackBuilder& builder) {
        // The offset of 7.7 m widens the mouth from 14 to 29.4 m. The two roads, 14 m wide each,
        // then meet its outer edges exactly and leave 1.4 m between them. They end at x = 20 and
        // -20, z = 120, which is on the grid.
        constexpr float MOUTH = 40, OFFSET = WIDTH / 2 + 0.7f;
        builder.Sweep(Path().Width(WIDTH + 2 * OFFSET).Straight(MOUTH),
                      Profiles::Road(Edge::Rail, Edge::Rail, TrackSurface::Deck));
        for (const float side : {-1.0f, 1.0f})
            PaveOn(builder,
                   Path(WIDTH, {{side * OFFSET, 0, MOUTH}}).Shift({side * (20 - OFFSET), 0, 80}));
    };
}

Shape Planks() {
    return [](TrackBuilder& builder) {
        constexpr float LENGTH = 30;
        for (const float x : {-0.95f, 0.95f})
            builder.Add(TrackSurface::Paint, Shapes::Box({1.2f, 0.8f, LENGTH}),
                        At({x, -0.4f, LENGTH / 2}));
        // There is no path to take the end from, so the exit is placed by hand. It must follow
        // LENGTH.
        builder.Exit({{0, 0, LENGTH}});
    };
}

Shape DeadEnd() {
    return [](TrackBuilder& builder) {
        // Widens to 28 m over the first 30 m and holds that for 70 more, so the wall below stands
        // at the end, at z = 100.
        builder.Sweep(Path().Width(WIDE).Straight(30).Straight(70),
                      Profiles::Road(Edge::Rail, Edge::Rail, TrackSurface::Deck));
        builder.Add(TrackSurface::Hazard, Shapes::RoundedBox({WIDE + 1.6f, 5, 1.2f}, 0.3f),
                    At({0, 1.6f, 100}));
    };
}

Shape Curve(float degrees, float radius, Edge edge) {
    return [=](TrackBuilder& builder) {
        const TrackPath path = Path().Facets(BEND_FACETS).Turn(degrees, radius);
        PaveOn(builder, path, edge);
        if (edge == Edge::Rail)
            Scenery::SignBends(builder, path);
    };
}

Shape Banked(float degrees, float radius, float bank) {
    return [=](TrackBuilder& builder) {
        constexpr float LEAD = 30;
        // The bank takes its sign from the turn, whatever sign was passed: 20 with -90 degrees
        // becomes -20. It is taken up on the first lead, held through the turn and let go on the
        // last lead, which leaves both ends level.
        PaveOn(builder, Path()
                            .Bank(std::copysign(bank, degrees))
                            .Straight(LEAD)
                            .Turn(degrees, radius)
                            .Bank(0)
                            .Straight(LEAD));
    };
}

Shape Channel(float degrees) {
    return [=](TrackBuilder& builder) {
        SweepOn(builder,
                degrees == 0 ? Path().Straight(40) : Path().Facets(BEND_FACETS).Turn(degrees, 50),
                Profiles::Channel(6, 90));
    };
}

Shape Pitch(float degrees, float radius) {
    return [=](TrackBuilder& builder) { PaveOn(builder, Path().Pitch(degrees, radius)); };
}

Shape Spiral(float side, float rise) {
    return [=](TrackBuilder& builder) {
        constexpr float RADIUS = 40, LEAD = 30, PITCH_RADIUS = 200;
        // Spreads the rise over the full turn and its two leads: a rise of 30 over about 311 m
        // gives 5.5 degrees. The pitch arcs at both ends are not counted, and OntoGrid evens out
        // the height they add.
        const float slope = std::atan(rise / (2 * PI * RADIUS + 2 * LEAD)) * RAD_TO_DEG;
        TrackPath path = Path();
        path.Pitch(slope, PITCH_RADIUS).Bank(side * 20).Straight(LEAD).Turn(side * 360, RADIUS);
        path.Bank(0).Straight(LEAD).Pitch(-slope, PITCH_RADIUS);
        PaveOn(builder, OntoGrid(path, 30));
    };
}

Shape Kicker(float degrees, float radius, float twist) {
    return [=](TrackBuilder& builder) {
        // The last straight of 4 m holds the angle reached by the pitch, and the hazard stripe
        // below covers its final 2 m.
        const TrackPath path = Path().Bank(twist).Pitch(degrees, radius).Straight(4);
        PaveOn(builder, path, Edge::Kerb);
        builder.Mark(TrackSurface::Hazard, path, path.Length() - 2, path.Length());
    };
}

// Its high end comes first.
Shape Landing() {
    return [](TrackBuilder& builder) {
        constexpr float SLOPE = 8;
        // The signs run opposite ways: a positive Euler pitch points the road down, and a positive
        // Pitch bends it up. Using SLOPE for both therefore brings the road out level, as OntoGrid
        // needs.
        TrackPath path = Path(WIDTH + 10, {{}, FromEuler({SLOPE, 0, 0})});
        // The width set last applies to the stretch that OntoGrid adds, which narrows the road
        // from 24 m to 14 m.
        path.Straight(22).Pitch(SLOPE, 200).Width(WIDTH);
        PaveOn(builder, OntoGrid(path, 40));
        builder.Mark(TrackSurface::Hazard, path, 0, 2);
    };
}

Shape QuarterPipe() {
    return [](TrackBuilder& builder) {
        // Ends vertical, 15 m up, with nothing to go on from there, so no exit is recorded.
        const TrackPath path = Path(WIDE).Pitch(90, 15);
        builder.Sweep(path, Profiles::Road(Edge::Kerb, Edge::Kerb, TrackSurface::Deck));
        builder.Mark(TrackSurface::Hazard, path, path.Length() - 2, path.Length());
    };
}

Shape Loop(float radius, float skew) {
    return [=](TrackBuilder& builder) {
        // Made directly and not with Path(), so the default easing stays in force here.
        TrackPath path = TrackPath(WIDTH).Straight(10).Loop(radius, skew);
        PaveOn(builder, OntoGrid(path, 40));
    };
}

Shape Twist(float fromBank, float toBank, float length) {
    return [=](TrackBuilder& builder) {
        PaveOn(builder, Leaning(fromBank).Bank(toBank).Straight(length));
    };
}

Shape Wall(float bank, float degrees) {
    return [=](TrackBuilder& builder) {
        PaveOn(builder,
               degrees == 0 ? Leaning(bank).Straight(40) : Leaning(bank).Turn(degrees, 60));
    };
}

Shape Pipe(float diameter, float arc, Bend bend, float degrees, float radius) {
    return [=](TrackBuilder& builder) {
        // The path's width carries the diameter, as the pipe profile is given only the arc.
        TrackPath path = Path(diameter);
        if (degrees == 0)
            path.Straight(radius);
        else if (bend == Bend::Side)
            path.Facets(BEND_FACETS).Turn(degrees, radius);
        else
            path.Pitch(degrees, radius);
        SweepOn(builder, path, Profiles::Pipe(arc));
    };
}

Shape PipeMouth(float arc, Funnel funnel) {
    return [=](TrackBuilder& builder) {
        // The road between the two walls dwindles to nothing.
        constexpr float CLOSED = 0.02f;
        // Each wall takes half the arc at the big pipe's radius. For an arc of 360 they are two
        // half circles, which close into a full pipe where the road between them has shrunk to 2
        // cm. Funnel::Out runs the same widths backwards.
        const bool in = funnel == Funnel::In;
        SweepOn(builder, Path(in ? WIDTH : CLOSED).Width(in ? CLOSED : WIDTH).Straight(40),
                Profiles::Channel(BIG_PIPE / 2, arc / 2));
    };
}

Shape PipeCap(float diameter, int quarters) {
    return [=](TrackBuilder& builder) {
        constexpr float DEPTH = 1, HOLE_SHARE = 0.45f;
        // The floor is the last to be blocked.
        constexpr float ORDER[] = {-45, 45, -135, 135};
        const float radius = diameter / 2, rim = radius + 1.1f;
        const Mat4 middle = At({0, radius, DEPTH / 2});
        // Every corner appears twice, so that each side of the collar has its own pair of points.
        const Vec2 collar[] = {{radius, -1}, {rim, -1},   {rim, -1},   {rim, 1},
                               {rim, 1},     {radius, 1}, {radius, 1}, {radius, -1}};
        builder.Add(TrackSurface::Paint, Shapes::Lathe(collar, 40), middle * At({}, {90, 0, 0}));
        const MeshData quarter = Sector(HOLE_SHARE * radius, radius, DEPTH);
        // A sector spans from straight up to the left, so the turn of -45 centres the first one at
        // the top. The next two block the left and the right, and 135 blocks the floor. The limit
        // of 4 keeps the index within ORDER when a fifth is asked for.
        for (int i = 0; i < std::min(quarters, 4); ++i)
            builder.Add(TrackSurface::Paint, quarter, middle * At({}, {0, 0, ORDER[i]}));
        // The plug is wider than the hole by 0.3 m all round and thicker than the sectors, so it
        // overlaps them without a gap. For a diameter of 18 the hole's radius is 4.05 and the
        // plug's 4.35.
        if (quarters > 4)
            builder.Add(TrackSurface::Paint,
                        Shapes::Cylinder(HOLE_SHARE * radius + 0.3f, 1.6f * DEPTH, 32, 0.2f),
                        middle * At({}, {90, 0, 0}));
    };
}

} // namespace Roads
