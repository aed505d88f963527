/*
 * Builds the moving obstacles of the editor. The usual plan is a still frame or slot, where there
 * is one, and a "Mover" child with a kinematic body and the component that drives it, which is
 * returned so that an element can set it. Traps also get a trip line ahead of them that activates
 * them. Shapes are described around the pivot of their part, with the road along z and its surface
 * at height 0, so most numbers below are clearances from the road or its edges at 7 either way.
 */
#include "Content/Elements/ElementLook.h"
#include "Content/Elements/Props.h"
#include "Content/Shapes/Shapes.h"
#include "Content/Track/TrackLook.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Rigidbody.h"

#include <fmt/format.h>

namespace Props {
namespace {

using namespace MapElements;
using Shapes::At;
using Shapes::RoundedBox;
using Shapes::Tinted;
using enum TrackSurface;

constexpr float ROAD_WIDTH = 14;
constexpr Color STEEL = Color::Hex(0x4A5468);
const Vec3 ALONG_THE_ROAD{90, 0, 0}; // lays a cylinder along z

// The frame is a child of its own without a body, so it stays put while the mover runs.
void AddStill(Object& object, const std::string& key, const Shape& shape) {
    AddTrackModel(object.AddChild("Frame"), SharedModel(key, shape), TrackColors::RED);
}

// The shape is described around the pivot.
template <class Kind, class... Args>
Kind& AddMoving(Object& object, const std::string& key, Vec3 pivot, const Shape& shape,
                Args... args) {
    // The part's origin is the pivot, so a turning component swings the shape about its hinge or
    // hub.
    Object& part = object.AddChild("Mover", {pivot});
    // Kinematic, so that it is moved by its component and neither gravity nor a hit from a car
    // displaces it.
    part.Add<Rigidbody>(Rigidbody::Setup{.kinematic = true});
    // The suffix keeps the mover's model apart from the frame's: the piston uses the key "Piston"
    // for both.
    AddTrackModel(part, SharedModel(key + " Mover", shape), TrackColors::RED);
    return part.Add<Kind>(args...);
}

// Two posts on a beam under the road, and a beam between their tops.
void AddGantry(Object& object, float height, float halfSpan, float z) {
    // The measures are in the key because obstacles with different gantries share this function,
    // and a model is found by its key alone.
    AddStill(object, fmt::format("Gantry {} {} {}", height, halfSpan, z), [=](auto& builder) {
        // For a height of 16 a post is 18 long with its centre at 7, so it runs from -2 up to 16.
        for (const float side : {-1.0f, 1.0f})
            builder.Add(White, RoundedBox({1.1f, height + 2, 1.1f}, 0.25f),
                        At({side * halfSpan, height / 2 - 1, z}));
        // The lower beam is 1.4 thick around -1.7, so its top stays a metre under the road.
        for (const float y : {-1.7f, height})
            builder.Add(Paint, RoundedBox({2 * halfSpan + 2, 1.4f, 1.5f}, 0.35f), At({0, y, z}));
    });
}

void AddHub(TrackBuilder& builder, float radius) {
    builder.Add(White, Tinted(Shapes::Cylinder(radius, 2.6f, 16, 0.2f), STEEL),
                At({}, ALONG_THE_ROAD));
}

void AddBob(TrackBuilder& builder, Bob bob, Vec3 center) {
    switch (bob) {
    case Bob::Ball:
        builder.Add(Paint, Shapes::Sphere(2.5f, 20), At(center));
        builder.Add(White, Shapes::Torus(2.45f, 0.25f, 20, 6), At(center), Solidity::Decoration);
        break;
    case Bob::Hammer:
        builder.Add(Hazard, RoundedBox({5, 3.4f, 3.4f}, 0.4f), At(center));
        for (const float x : {-2.6f, 2.6f})
            builder.Add(Paint, RoundedBox({1, 3.8f, 3.8f}, 0.4f), At(center + Vec3(x, 0, 0)));
        break;
    case Bob::Blade:
        // The blade is 0.9 thick out to a radius of 1.6 and thins to an edge at 2.6. The scale
        // then stretches it along x to 1.6 * 2.6 = 4.16.
        const Vec2 edge[] = {{0, -0.45f}, {1.6f, -0.45f}, {1.6f, -0.45f}, {2.6f, 0},
                             {2.6f, 0},   {1.6f, 0.45f},  {1.6f, 0.45f},  {0, 0.45f}};
        builder.Add(White, Shapes::Lathe(edge, 24), At(center, ALONG_THE_ROAD, {1.6f, 1, 1}));
        builder.Add(Paint, Shapes::Cylinder(1.2f, 1.2f, 16, 0.2f), At(center, ALONG_THE_ROAD));
        break;
    }
}

// `lead` metres before the trap, marked by a row of lights.
Trap& AddTripLine(Object& object, Trap& trap, float lead) {
    // A lead of 14 puts the line at z = -14, so it works for a car that drives towards positive z.
    Object& line = object.AddChild("Trip Line", {{0, 0, -lead}});
    AddStill(line, "Trip Line", [](TrackBuilder& builder) {
        for (float x = -6; x <= 6; x += 2)
            builder.Add(Glow, Tinted(Shapes::Quad({1.2f, 0.8f}), TrackColors::YELLOW),
                        At({x, 0.04f, 0}), Solidity::Decoration);
    });
    // Spans the full width of the road from the ground up to 4, and is a trigger, so cars pass
    // through it.
    line.Add<BoxCollider>(Vec3(ROAD_WIDTH, 4, 2), Vec3(0, 2, 0)).SetTrigger();
    line.Add<TriggerActivator>().OnEnter.Subscribe(trap, &Trap::Activate);
    return trap;
}

Travel AcrossTheRoad(float width) {
    // The part's own width is taken off, so that its sides stop at the edges of the road: a sign 4
    // wide gets a reach of 5, and 5 + 2 = 7.
    const float reach = (ROAD_WIDTH - width) / 2;
    return {Axis::RIGHT, -reach, reach};
}

void AddSlot(Object& object) {
    AddStill(object, "Slot", [](TrackBuilder& builder) {
        builder.Add(Hazard, Shapes::Box({ROAD_WIDTH, 0.06f, 0.6f}), Mat4(1), Solidity::Decoration);
    });
}

} // namespace

Pendulum& AddPendulum(Object& object, Bob bob) {
    // The bob's centre hangs 16 - 13.2 = 2.8 above the road at its lowest, so a ball of radius 2.5
    // clears it by 0.3. A longer arm or a bigger bob needs a higher gantry.
    static constexpr float HEIGHT = 16, ARM = 13.2f;
    AddGantry(object, HEIGHT, 14.5f, 0);
    const auto arm = [bob](TrackBuilder& builder) {
        AddHub(builder, 1.2f);
        builder.Add(White, Tinted(Shapes::Cylinder(0.3f, ARM, 10), STEEL), At({0, -ARM / 2, 0}));
        AddBob(builder, bob, {0, -ARM, 0});
    };
    return AddMoving<Pendulum>(object, fmt::format("Pendulum {}", int(bob)), {0, HEIGHT, 0}, arm);
}

Sign& AddSlidingSign(Object& object) {
    AddSlot(object);
    const auto sign = [](TrackBuilder& builder) {
        builder.Add(Hazard, RoundedBox({4, 1.4f, 1.4f}, 0.3f), At({0, 0.75f, 0}));
        builder.Add(White, Shapes::Cylinder(0.2f, 2, 8), At({0, 2, 0}));
        builder.Add(Paint, Shapes::Cylinder(1.8f, 0.5f, 24, 0.1f),
                    At({0, 4.2f, 0}, ALONG_THE_ROAD));
        builder.Add(White, Shapes::Box({2.6f, 0.6f, 0.6f}), At({0, 4.2f, 0}));
    };
    return AddMoving<Sign>(object, "Sliding Sign", {}, sign, AcrossTheRoad(4));
}

Sign& AddSlidingBlock(Object& object, Vec3 size) {
    AddSlot(object);
    const auto block = [size](TrackBuilder& builder) {
        builder.Add(Hazard, RoundedBox(size, 0.3f), At({0, size.y / 2 + 0.05f, 0}));
        builder.Add(Paint, RoundedBox({size.x + 0.3f, 0.6f, size.z + 0.3f}, 0.25f),
                    At({0, size.y, 0}));
    };
    // The size is in the key, since blocks of other sizes need models of their own.
    return AddMoving<Sign>(object, "Sliding Block " + ToString(size), {}, block,
                           AcrossTheRoad(size.x));
}

Sign& AddSlidingRoad(Object& object) {
    const auto road = [](TrackBuilder& builder) {
        const TrackPath path = TrackPath(ROAD_WIDTH).Straight(20);
        builder.Sweep(path, Profiles::Road(Profiles::Edge::Kerb));
        builder.Mark(Hazard, path, 0, 2);
        builder.Mark(Hazard, path, 18, 20);
    };
    // At either end the 14 wide road is 12 off centre, so a strip of 2 still lines up with a road
    // that stands still.
    return AddMoving<Sign>(object, "Sliding Road", {}, road, Travel{Axis::RIGHT, -12, 12});
}

Windmill& AddWindmill(Object& object, int blades) {
    // The gantry stands 1.8 behind the sails so that they turn in front of its beams. A sail ends
    // at 10.7 - 3.6 + 3.5 = 10.6 from the hub, which leaves 0.4 above the road.
    static constexpr float HEIGHT = 11, REACH = 10.7f;
    AddGantry(object, HEIGHT, 12.5f, 1.8f);
    const auto sails = [blades](TrackBuilder& builder) {
        AddHub(builder, 1.4f);
        for (int blade = 0; blade < blades; ++blade) {
            // Spreads the blades evenly from a start of 30 degrees: two stand at 30 and 210, four
            // at 30, 120, 210 and 300.
            const Mat4 turn = At({}, {0, 0, 30 + 360.0f * float(blade) / float(blades)});
            builder.Add(White, Shapes::Box({0.7f, 4, 0.6f}), turn * At({0, 2, 0}));
            builder.Add(Hazard, RoundedBox({3.2f, 7, 1}, 0.3f), turn * At({0, REACH - 3.6f, 0}));
        }
    };
    return AddMoving<Windmill>(object, fmt::format("Windmill {}", blades), {0, HEIGHT, 0}, sails);
}

Windmill& AddSweeper(Object& object) {
    const auto bar = [](TrackBuilder& builder) {
        builder.Add(Paint, Shapes::Cylinder(1.1f, 2.4f, 16, 0.3f), At({0, 1.2f, 0}));
        builder.Add(Hazard, RoundedBox({ROAD_WIDTH - 1, 1, 1}, 0.3f), At({0, 0.8f, 0}));
    };
    return AddMoving<Windmill>(object, "Sweeper", {}, bar, Axis::UP);
}

Windmill& AddTurntable(Object& object) {
    static constexpr float RADIUS = 15;
    const auto disc = [](TrackBuilder& builder) {
        // The disc is 0.8 thick around -0.4, so its top is level with the road.
        builder.Add(White, Tinted(Shapes::Cylinder(RADIUS, 0.8f, 48, 0.1f), STEEL),
                    At({0, -0.4f, 0}));
        for (const float yaw : {0.0f, 90.0f, 180.0f, 270.0f})
            builder.Add(Hazard, Shapes::Box({2, 0.04f, RADIUS - 3}),
                        At({}, {0, yaw, 0}) * At({0, 0.02f, RADIUS / 2 + 1}), Solidity::Decoration);
        builder.Add(Paint, Shapes::Cylinder(2, 0.06f), At({0, 0.02f, 0}), Solidity::Decoration);
    };
    // The pivot lies one radius ahead, so the rim touches the element's origin, where a road
    // before it ends.
    return AddMoving<Windmill>(object, "Turntable", {0, 0, RADIUS}, disc, Axis::UP);
}

Trap& AddPiston(Object& object) {
    AddStill(object, "Piston", [](TrackBuilder& builder) {
        builder.Add(Paint, RoundedBox({9, 4.6f, 5}, 0.6f, 2), At({-13.6f, 1.5f, 0}));
    });
    // At rest the head's face is at -8.5 + 0.6 = -7.9, just off the road, and fully out it is at
    // 0.5, so the right side stays open. The rod then reaches back to -9.1, exactly the front of
    // the housing; a longer travel would show its end.
    const auto ram = [](TrackBuilder& builder) {
        builder.Add(Hazard, RoundedBox({1.2f, 2.6f, 7}, 0.3f));
        builder.Add(White, Shapes::Cylinder(0.7f, 9, 12), At({-4.5f, 0, 0}, {0, 0, 90}));
    };
    return AddTripLine(
        object,
        AddMoving<TrapMove>(object, "Piston", {-8.5f, 1.4f, 0}, ram, Travel{Axis::RIGHT, 0, 8.4f}),
        14);
}

Trap& AddRisingPosts(Object& object) {
    const auto posts = [](TrackBuilder& builder) {
        for (const float x : {-6.0f, -2.0f, 2.0f, 6.0f}) {
            // At rest the top is at -0.05, hidden under the painted lids. The travel of 2.4 lifts
            // it to 2.35 and leaves the foot below the road. Posts stand 4 apart and are 1.2
            // thick, so the gaps are 2.8.
            builder.Add(Hazard, RoundedBox({1.2f, 2.6f, 1.2f}, 0.15f), At({x, -1.35f, 0}));
            builder.Add(Paint, Shapes::Box({1.4f, 0.1f, 1.4f}), At({x, 0, 0}),
                        Solidity::Decoration);
        }
    };
    return AddTripLine(
        object, AddMoving<TrapMove>(object, "Rising Posts", {}, posts, Travel{Axis::UP, 0, 2.4f}),
        14);
}

Trap& AddCrusher(Object& object) {
    AddGantry(object, 9, 9, 0);
    const auto press = [](TrackBuilder& builder) {
        // Hung at 7, its underside goes from 5.8 down to 1.
        builder.Add(Hazard, RoundedBox({8, 2.4f, 4}, 0.4f));
        builder.Add(White, Shapes::Cylinder(0.55f, 8, 12), At({0, 4.5f, 0}));
    };
    // It stops short of the road, so that a car under it is not pushed through.
    return AddTripLine(
        object,
        AddMoving<TrapMove>(object, "Crusher", {0, 7, 0}, press, Travel{-Axis::UP, 0, 4.8f}), 14);
}

Trap& AddFlipper(Object& object) {
    const auto flap = [](TrackBuilder& builder) {
        // The flap reaches from the hinge at z = 0 to z = 10, so turning it by 24 degrees lifts
        // the far edge by about 4.
        builder.Add(Hazard, Shapes::Box({10, 0.5f, 10}), At({0, -0.22f, 5}));
        builder.Add(Paint, Shapes::Box({10.2f, 0.08f, 0.8f}), At({0, 0.02f, 0}),
                    Solidity::Decoration);
    };
    return AddTripLine(
        object, AddMoving<TrapRotate>(object, "Flipper", {}, flap, Travel{-Axis::RIGHT, 0, 24}), 8);
}

Trap& AddSwingGate(Object& object) {
    const auto gate = [](TrackBuilder& builder) {
        builder.Add(Paint, Shapes::Cylinder(0.9f, 4.6f, 16, 0.25f), At({0, 1.5f, 0}));
        // The bar rests along the road at x = 8.4, clear of the edge at 7. A turn of 90 degrees
        // lays it across, down to x = -1.6, and leaves the left side open.
        builder.Add(Hazard, RoundedBox({0.8f, 2.6f, 10}, 0.3f), At({0, 1.6f, 5}));
    };
    return AddTripLine(
        object,
        AddMoving<TrapRotate>(object, "Swing Gate", {8.4f, 0, 0}, gate, Travel{-Axis::UP, 0, 90}),
        16);
}

} // namespace Props
