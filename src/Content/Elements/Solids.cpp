/*
 * Builds the obstacles, platforms and scenery that stand by themselves. As with the roads, each
 * function returns a Shape that captures its parameters and adds meshes only when called with a
 * builder. Small helpers do the recurring work: standing a box on its foot, extruding a side
 * outline across the road, and mapping a texture from above. Trim that should not take part in
 * collisions is added as Solidity::Decoration. No function here calls Exit, so these shapes do not
 * say where a road would go on.
 */
#include "Content/Elements/Solids.h"

#include "Content/Elements/Roads.h"
#include "Content/Shapes/Shapes.h"
#include "Content/Track/Scenery.h"
#include "Content/Track/TrackLook.h"

namespace Solids {
namespace {

using Roads::WIDTH;
using Shapes::At;
using Shapes::RoundedBox;
using Shapes::Tinted;
using enum TrackSurface;

constexpr Color RUBBER = Color::Hex(0x23262E);
constexpr float THICKNESS = Profiles::SLAB_THICKNESS;

// Shows the pattern of its material as from above.
MeshData MappedFromAbove(MeshData mesh) {
    for (Vertex& vertex : mesh.vertices)
        vertex.uv = {vertex.position.x, vertex.position.z};
    return mesh;
}

// `foot` is the middle of the underside, not of the box.
void Stand(TrackBuilder& builder, TrackSurface surface, Vec3 size, Vec3 foot = {}) {
    builder.Add(surface, RoundedBox(size, 0.2f), At(foot + Vec3(0, size.y / 2, 0)));
}

// The outline is (along, up).
void Extrude(TrackBuilder& builder, std::span<const Vec2> side, float width) {
    // The prism is turned while it is appended, so that the mapping sees its final axes, with the
    // outline's first axis along +z.
    MeshData solid;
    solid.Append(Shapes::Prism(side, width), At({}, {0, -90, 0}));
    builder.Add(Paint, MappedFromAbove(solid));
}

void AddBollard(TrackBuilder& builder, Vec3 foot, float radius, float height) {
    builder.Add(Paint, Shapes::Cylinder(radius, height, 14, radius / 3),
                At(foot + Vec3(0, height / 2, 0)));
    // Slightly wider than the post, or the band would be hidden inside it. On a post of 1.8 m it
    // is 0.3 m high, around a height of 1.3 m.
    builder.Add(White, Shapes::Cylinder(1.04f * radius, height / 6, 14),
                At(foot + Vec3(0, 0.72f * height, 0)), Solidity::Decoration);
}

} // namespace

Shape Platform(Vec2 size) {
    return [=](TrackBuilder& builder) {
        // The size is (across, along). The top lies at y = 0 and the near edge at the origin.
        builder.Add(Paint, RoundedBox({size.x, THICKNESS, size.y}, 0.04f),
                    At({0, -THICKNESS / 2, size.y / 2}));
    };
}

Shape RoundPlatform(float diameter, int sides) {
    return [=](TrackBuilder& builder) {
        // The shift is the distance from the middle to a side, not to a corner, so that a flat
        // side can meet the origin. With 6 sides and a diameter of 20 it is 8.66 instead of 10.
        builder.Add(Paint, MappedFromAbove(Shapes::Cylinder(diameter / 2, THICKNESS, sides, 0.04f)),
                    At({0, -THICKNESS / 2, diameter / 2 * std::cos(PI / float(sides))}));
    };
}

Shape Wedge(Vec3 size) {
    return [=](TrackBuilder& builder) {
        const Vec2 side[] = {{0, 0}, {size.z, size.y}, {size.z, 0}};
        Extrude(builder, side, size.x);
        // This path adds no geometry; it only follows the sloping face so that its last metre can
        // be marked. Its length is the slope's and not the base's: 5 m for a height of 3 and a
        // length of 4.
        const Quat slope = LookRotation({0, size.y, size.z});
        const TrackPath face = TrackPath(size.x, {{}, slope}).Straight(std::hypot(size.y, size.z));
        builder.Mark(Hazard, face, face.Length() - 1, face.Length());
    };
}

Shape TableTop() {
    return [](TrackBuilder& builder) {
        const Vec2 side[] = {{0, 0}, {15, 2.5f}, {35, 2.5f}, {50, 0}};
        Extrude(builder, side, WIDTH);
    };
}

Shape Block(Vec3 size) {
    return [=](TrackBuilder& builder) { Stand(builder, Paint, size); };
}

Shape Pillar(float radius, float height) {
    return [=](TrackBuilder& builder) {
        // The shaft is 1 m shorter than the pillar and centred in it, so each end stops half a
        // metre inside a slab.
        builder.Add(Paint, Shapes::Cylinder(radius, height - 1, 20), At({0, height / 2, 0}));
        for (const float y : {0.0f, height - 1})
            Stand(builder, White, {2.5f * radius, 1, 2.5f * radius}, {0, y, 0});
    };
}

// A raised cosine, so that its foot meets the ground without a step.
Shape Dome(float radius, float height) {
    return [=](TrackBuilder& builder) {
        constexpr int STEPS = 14;
        // Starts on the axis just below the ground, so the underside is closed and the foot sinks
        // in by 0.1 m. From there the outline goes out, up and back to the axis.
        std::vector<Vec2> outline{{0, -0.1f}, {radius, -0.1f}, {radius, 0}};
        for (int step = 0; step <= STEPS; ++step) {
            const float in = float(step) / STEPS;
            // `in` runs from 0 at the foot to 1 on the axis. The height is 0, half and full at 0,
            // 0.5 and 1, and the slope is level at both ends.
            outline.emplace_back(radius * (1 - in), height * (1 - std::cos(PI * in)) / 2);
        }
        builder.Add(Paint, MappedFromAbove(Shapes::Lathe(outline, 32)));
    };
}

Shape Bowl(float radius) {
    return [=](TrackBuilder& builder) {
        constexpr int STEPS = 12;
        constexpr float WALL = 16; // the radius of its curve
        // A point on the wall's arc, `out` metres from its centre: step 0 is where the flat floor
        // ends, and the last step is 80 degrees up. On the inner face that is about 13.2 m high.
        // The radius must not be less than WALL, or the floor's end would lie beyond the axis.
        const auto onWall = [radius](int step, float out) {
            const float angle = 80 * DEG_TO_RAD * float(step) / STEPS;
            return Vec2(radius - WALL, WALL) + out * Vec2(std::sin(angle), -std::cos(angle));
        };
        // The outline goes out along the underside, across the rim and back down the inner face to
        // the axis. Both corners of the rim are entered twice, the inner one again by the loop
        // that follows.
        std::vector<Vec2> outline{{0, -THICKNESS}};
        for (int step = 0; step <= STEPS; ++step)
            outline.push_back(onWall(step, WALL + THICKNESS));
        outline.insert(outline.end(), {outline.back(), onWall(STEPS, WALL)});
        for (int step = STEPS; step >= 0; --step)
            outline.push_back(onWall(step, WALL));
        outline.emplace_back(0, 0);
        builder.Add(Paint, MappedFromAbove(Shapes::Lathe(outline, 64)));
    };
}

Shape Ring(float radius) {
    return [=](TrackBuilder& builder) {
        constexpr float TUBE = 0.7f;
        // Raised by the tube as well, so that the ring's lowest point touches the ground.
        const Mat4 middle = At({0, radius + TUBE, 0});
        builder.Add(Paint, Shapes::Torus(radius, TUBE, 40, 8), middle * At({}, {90, 0, 0}));
        // Eight clamps. The roll is applied about the ring's middle before the move out to the
        // tube, so each one also leans with its place on the ring.
        for (float roll = 0; roll < 360; roll += 45)
            builder.Add(White, RoundedBox({0.8f, 1.7f, 1.7f}, 0.3f),
                        middle * At({}, {0, 0, roll}) * At({0, radius, 0}), Solidity::Decoration);
    };
}

Shape Barrier(float width) {
    return [=](TrackBuilder& builder) {
        Stand(builder, Paint, {width, 0.6f, 1.4f});
        // Starts 0.2 m below the top of the base, so that no gap shows between the two.
        Stand(builder, Hazard, {width - 0.2f, 1.3f, 0.7f}, {0, 0.4f, 0});
    };
}

Shape WallWithGap(float x, Vec2 opening) {
    return [=](TrackBuilder& builder) {
        constexpr float HEIGHT = 6, HALF = WIDTH / 2 + 1;
        for (const float side : {-1.0f, 1.0f}) {
            // Each side wall fills the space from the gap to 8 m out. For x = 2 and an opening 4
            // wide, they are 8 m wide around x = -4 and 4 m wide around x = 6. The gap has to lie
            // within those 8 m, as the absolute value would turn an overshoot into a wall.
            const float jamb = x + side * opening.x / 2, end = side * HALF;
            Stand(builder, Paint, {std::abs(end - jamb), HEIGHT, 1.2f}, {(jamb + end) / 2, 0, 0});
        }
        // Reaches 0.2 m into the wall on each side, and is thinner and lower than the walls so
        // that no faces coincide. The opening has to be lower than 5.8 m.
        Stand(builder, Hazard, {opening.x + 0.4f, HEIGHT - opening.y - 0.2f, 1}, {x, opening.y, 0});
    };
}

Shape Bollards() {
    return [](TrackBuilder& builder) {
        // Spaced 4.2 m apart, which leaves 3.3 m to drive through between two posts.
        for (const float x : {-6.3f, -2.1f, 2.1f, 6.3f})
            AddBollard(builder, {x, 0, 0}, 0.45f, 1.8f);
    };
}

Shape Slalom() {
    return [](TrackBuilder& builder) {
        for (int i = 0; i < 4; ++i)
            AddBollard(builder, {i % 2 ? 3 : -3, 0, 20 * i}, 1.6f, 6);
    };
}

Shape TrafficCone() {
    return [](TrackBuilder& builder) {
        Stand(builder, Paint, {2.4f, 0.3f, 2.4f});
        builder.Add(Paint, Shapes::Cone(1, 3, 16), At({0, 1.7f, 0}));
        // Lies 0.03 m outside the cone, whose radius is about 0.63 at a height of 1.3 and 0.4 at
        // 2. Adjust it together with the cone.
        const Vec2 band[] = {{0.66f, 1.3f}, {0.43f, 2}};
        builder.Add(White, Shapes::Lathe(band, 16), Mat4(1), Solidity::Decoration);
    };
}

Shape TyreStack() {
    return [](TrackBuilder& builder) {
        const MeshData tyre = Shapes::Torus(0.75f, 0.32f, 14, 6);
        for (const float x : {-2.1f, 0.0f, 2.1f}) {
            // The tyres are 0.64 m thick but 0.6 m apart, so they press into each other. The
            // middle one is left untinted and shows the paint.
            for (const float y : {0.3f, 1.5f})
                builder.Add(White, Tinted(tyre, RUBBER), At({x, y, 0}));
            builder.Add(Paint, tyre, At({x, 0.9f, 0}));
        }
    };
}

Shape SpeedBumps() {
    return [](TrackBuilder& builder) {
        const Vec2 side[] = {{-1, 0}, {-0.3f, 0.14f}, {0.3f, 0.14f}, {1, 0}};
        MeshData bump;
        bump.Append(Shapes::Prism(side, WIDTH), At({}, {0, -90, 0}));
        // Mapped before it is placed, so all three bumps carry the same pattern. The first begins
        // at z = 0.
        for (const float z : {1.0f, 5.5f, 10.0f})
            builder.Add(Hazard, MappedFromAbove(bump), At({0, 0, z}));
    };
}

Shape FinishArch() {
    return [](TrackBuilder& builder) {
        constexpr float HEIGHT = 13, HALF = WIDTH / 2 + 1.6f;
        // The posts go 1 m into the ground, so their tops are at HEIGHT.
        for (const float x : {-HALF, HALF})
            Stand(builder, Paint, {1.6f, HEIGHT + 1, 1.6f}, {x, -1, 0});
        Stand(builder, Chequer, {2 * HALF, 3, 1}, {0, HEIGHT - 3.4f, 0});
        builder.Mark(Chequer, TrackPath(WIDTH, {{0, 0, -2}}).Straight(4), 0, 4);
    };
}

Shape Arch() {
    return [](TrackBuilder& builder) { Scenery::AddArch(builder, {{}, WIDTH}, Solidity::Solid); };
}

Shape ChevronBoard(float side) {
    return [=](TrackBuilder& builder) {
        for (const float x : {-2.1f, 0.0f, 2.1f})
            Scenery::AddChevronBoard(builder, {{x, 0.5f, 0}}, side, Solidity::Solid);
    };
}

Shape Flag() {
    return [](TrackBuilder& builder) {
        builder.Add(White, Shapes::Cylinder(0.16f, 10, 8), At({0, 5, 0}));
        builder.Add(White, Shapes::Sphere(0.35f, 10), At({0, 10.1f, 0}));
        const MeshData cloth = Shapes::Surface(12, 1, [](float u, float v) {
            // Tapers from 3 m at the pole to 0.3 m at the tip, 5 m out. The wave grows with u, so
            // the cloth stays fixed at the pole.
            return Vec3(5 * u, 8.3f + (v - 0.5f) * 3 * (1 - 0.9f * u), 0.4f * u * std::sin(9 * u));
        });
        builder.Add(Paint, cloth);
        MeshData back = cloth;
        // Reversing the whole index list keeps the triangles together but flips their winding,
        // which makes the copy face the other way. Its normals must then be computed anew, or it
        // would be lit like the front.
        std::reverse(back.indices.begin(), back.indices.end());
        back.RecalculateNormals();
        builder.Add(Paint, back);
    };
}

Shape LampPost() {
    return [](TrackBuilder& builder) {
        AddBollard(builder, {}, 0.45f, 1.6f);
        builder.Add(Paint, Shapes::Cylinder(0.2f, 9, 8), At({0, 4.5f, 0}));
        Stand(builder, Paint, {4, 0.4f, 0.8f}, {1.7f, 8.8f, 0});
        // Hangs 0.3 m below the arm, with its upper part sunk into it.
        builder.Add(Glow, Tinted(RoundedBox({2, 0.4f, 0.7f}, 0.15f), Color::Hex(0xFFF1B8)),
                    At({2.6f, 8.7f, 0}));
    };
}

Shape Trees(int count) {
    return [=](TrackBuilder& builder) {
        // The ring grows with the number of trees; a single tree stands at the origin, as the
        // distance is then 0. The sizes cycle through 1.2, 1.45 and 1.7.
        const float out = 1.2f * float(count - 1);
        for (int i = 0; i < count; ++i)
            builder.Add(White, Scenery::Tree(),
                        At({}, {0, 360.0f * float(i) / float(count), 0}) *
                            At({out, 0, 0}, {}, Vec3(1.2f + 0.25f * float(i % 3))));
    };
}

Shape Island(float radius) {
    return [=](TrackBuilder& builder) { builder.Add(White, Scenery::Island(radius, int(radius))); };
}

Shape Balloon() {
    return [](TrackBuilder& builder) { builder.Add(White, Scenery::Balloon(TrackColors::RED)); };
}

Shape Cloud() {
    return [](TrackBuilder& builder) {
        // A puff's middle, and its radius.
        const Vec4 puffs[] = {{0, 5, 0, 6},    {-7, 3.5f, 1, 4.5f}, {7, 3.5f, -1, 4.8f},
                              {2, 3, 4.5f, 4}, {-3, 3, -4, 4},      {12, 2.5f, 0, 3}};
        // Flattening the puffs to 0.8 brings all their undersides to within 0.4 m of y = 0, which
        // gives the cloud a nearly even base.
        for (const Vec4 puff : puffs)
            builder.Add(White, Shapes::Sphere(puff.w, 16), At(Vec3(puff), {}, {1, 0.8f, 1}));
    };
}

} // namespace Solids
