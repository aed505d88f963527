/*
 * Builds the set around the menu's car: a round stand, a ring of lights that turns on it, and
 * three placements of one stretch of track. Shapes are gathered in a TrackBuilder, and AddScenery
 * turns each builder into a model without collision on a child object of the set.
 */
#include "App/Tools/SmallTools.h"
#include "Content/Menu/MenuPages.h"
#include "Content/Shapes/Shapes.h"
#include "Content/Track/Scenery.h"
#include "Content/Track/TrackLook.h"
#include "Engine/Render/Environment.h"

namespace {

using Shapes::At;
using Shapes::Tinted;

constexpr float STAND_RADIUS = 3.5f;

// The stand has a collider of its own, which stays when the garage takes this set's place.
void AddScenery(Object& object, TrackBuilder& builder, Color color) {
    TrackModel model = builder.Finish();
    model.collision = nullptr;
    AddTrackModel(object, model, color);
}

void AddStand(Object& set) {
    TrackBuilder stand;
    // The top disc is 0.3 thick and centred at -0.15, so its surface lies at height 0. The wider
    // disc below runs from -0.85 to -0.15 and shows as a rim, and the cone is turned over to taper
    // downwards.
    stand.Add(TrackSurface::White,
              Tinted(Shapes::Cylinder(STAND_RADIUS, 0.3f, 64, 0.05f), Color::Hex(0x343B4A)),
              At({0, -0.15f, 0}));
    stand.Add(TrackSurface::Paint, Shapes::Cylinder(STAND_RADIUS + 0.35f, 0.7f, 64, 0.14f),
              At({0, -0.5f, 0}));
    stand.Add(TrackSurface::White, Shapes::Cone(STAND_RADIUS, 2.2f, 48),
              At({0, -1.9f, 0}, {180, 0, 0}));
    AddScenery(set.AddChild("Stand"), stand, TrackColors::ORANGE);

    TrackBuilder lights;
    // Makes 36 lights, 10 degrees apart. The right-hand transform acts first: it moves a quad out
    // to 3.28, just inside the edge, and the yaw then swings it round the centre. The lift of
    // 0.004 keeps it from flickering against the surface.
    for (float yaw = 0; yaw < 360; yaw += 10)
        lights.Add(TrackSurface::Glow, Tinted(Shapes::Quad({0.34f, 0.07f}), Theme::SELECTION),
                   At({}, {0, yaw, 0}) * At({0, 0.004f, STAND_RADIUS - 0.22f}));
    // An object of its own, so that the ring can turn while the stand keeps still.
    Object& ring = set.AddChild("Lights");
    AddScenery(ring, lights, Colors::WHITE);
    ring.Add<RotateTransform>(Vec3(0, -14, 0), true);
}

// Three stretches of track and their islands, so that the circling camera always has one in view.
void AddSurroundings(Object& set) {
    // One path serves all three stretches; what sets them apart is the placement, the colours and
    // the island's number.
    TrackPath path(12, {{-130, -26, 120}, AngleAxis(70, Axis::UP)});
    path.Straight(70).Loop(20, 9).Straight(20).Bank(30).Straight(30).Turn(75, 90).Bank(0).Straight(
        30);
    const Color colors[] = {TrackColors::RED, TrackColors::VIOLET, TrackColors::CYAN};
    // The stretches stand at 0, 120 and 240 degrees, and the middle one is 9 lower. A balloon
    // takes the next colour in the list, so the red track has a violet one and the cyan track,
    // wrapping round, a red one.
    for (int third = 0; third < 3; ++third) {
        TrackBuilder builder;
        builder.Sweep(path, Profiles::Road(Profiles::Edge::Rail));
        builder.Add(TrackSurface::White, Scenery::Island(13, third), At({42, -17, 78}));
        builder.Add(TrackSurface::White, Scenery::Balloon(colors[(third + 1) % 3]),
                    At({-20, -8, 105}));
        AddScenery(set.AddChild("Track", {{0, -9.0f * float(third % 2), 0},
                                          AngleAxis(120.0f * float(third), Axis::UP)}),
                   builder, colors[third]);
    }
}

} // namespace

void BuildMenuSet(Object& set) {
    set.Add<Environment>();
    AddStand(set);
    AddSurroundings(set);
}
