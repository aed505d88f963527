/*
 * Builds the city's jumps, flyover and loop. Each shape is a TrackPath swept with a road profile
 * into a TrackBuilder, whose finished track Place hangs under the city's root with glowing
 * materials of its own. Positions come from Road, where a fraction falls between two roads:
 * Road(3.35f) is 26.6, beside a block that runs from 9 to 67.
 */
#include "Content/City/City.h"
#include "Content/City/CityPlan.h"
#include "Content/Track/TrackLook.h"

using namespace CityPlan;
using Profiles::Edge;

namespace {

constexpr float NORTH = 0, EAST = 90, SOUTH = 180, WEST = 270;

// A slab starts just under the asphalt, so that there is no lip to hit.
Pose OnGround(float x, float z, float heading) {
    return {{x, -0.03f, z}, AngleAxis(heading, Axis::UP)};
}

// The track's own pieces, lit from within so that they read at night.
void Place(CityBuilder& city, TrackBuilder& track, Color color) {
    Object& object = city.Root().AddChild("Stunt");
    AddTrackModel(object, track.Finish(), color);
    for (MeshRenderer* renderer : object.GetAllInChildren<MeshRenderer>()) {
        // A copy, so that other users of the same material keep their look.
        Material lit = *renderer->material;
        lit.emission = lit.color;
        lit.emissionStrength = lit.texture ? 0.7f : 0.22f;
        lit.emissionMap = lit.texture;
        renderer->material = MakeMaterial(std::move(lit));
        renderer->litByLamps = false;
    }
}

void AddRamp(TrackBuilder& track, const TrackPath& path, Edge edge = Edge::Kerb) {
    track.Sweep(path, Profiles::Road(edge, edge, TrackSurface::Deck));
    track.Mark(TrackSurface::Hazard, path, path.Length() - 1.5f, path.Length());
}

void AddKicker(CityBuilder& city, const Pose& start, Color color) {
    TrackBuilder track;
    AddRamp(track, TrackPath(4.5f, start).Easing(0).Pitch(14, 32).Straight(3));
    Place(city, track, color);
}

// Two ramps that face each other across a gap, to be jumped either way.
void AddGapJump(CityBuilder& city, const Pose& start, float length, Color color) {
    TrackBuilder track;
    // Each ramp starts at an outer end and climbs towards the other. Heading east from x = -121.6
    // with a length of 78, the second starts at x = -43.6 and faces west.
    for (const Pose& end : {start, start * Pose{{0, 0, length}, AngleAxis(180, Axis::UP)}})
        AddRamp(track, TrackPath(10, end).Easing(0).Pitch(17, 40).Straight(9));
    Place(city, track, color);
}

// Climbs over a junction, turns a corner in the air above the next, and comes down again.
void AddFlyover(CityBuilder& city) {
    constexpr float RADIUS = 20, SLOPE = 9, CLIMB = 28;
    const float x = Road(1), z = Road(5);
    TrackPath path(8, OnGround(x, Road(3) + 14, NORTH));
    path.Easing(0).Pitch(SLOPE, 70).Straight(CLIMB).Pitch(-SLOPE, 70);
    // End() measures what the climb has left to cover, so the climb must already be in the path.
    // Stopping RADIUS short, at z = 132, brings the turn out on the centre line of road 5, at z =
    // 152.
    path.Straight(z - RADIUS - path.End().position.z).Turn(90, RADIUS).Straight(PITCH - 8);
    path.Pitch(-SLOPE, 70).Straight(CLIMB).Pitch(SLOPE, 70);
    TrackBuilder track;
    track.Sweep(path, Profiles::Road(Edge::Rail));
    Place(city, track, TrackColors::VIOLET);

    // The margins at both ends keep columns away from the low deck: below a height of 0.5 the box
    // would get a negative size.
    for (float distance = 38; distance < path.Length() - 30; distance += 44) {
        const Vec3 deck = path.At(distance).pose.position;
        const Vec3 size(1.4f, deck.y - 0.5f, 1.4f), center(deck.x, size.y / 2, deck.z);
        city.AddBox(CityBuilder::PROPS, center, size, Color::Hex(0x8A90A2));
        city.AddCollider(center, size);
    }
}

void AddLoop(CityBuilder& city, const Pose& start) {
    TrackBuilder track;
    Pose raised = start;
    // Replaces the depth from OnGround: this straight does not climb, so below 0 it would stay
    // hidden under the asphalt.
    raised.position.y = 0.02f;
    track.Sweep(TrackPath(10, raised).Straight(6).Loop(15, 9).Straight(6),
                Profiles::Road(Edge::Kerb));
    Place(city, track, TrackColors::PINK);
}

} // namespace

void AddCityStunts(CityBuilder& city) {
    // Kickers stand on the +x side going north, -x going south, -z going east and +z going west.
    constexpr float OUTER_LANE = 6;
    AddKicker(city, OnGround(Road(3) + OUTER_LANE, Road(3.35f), NORTH), TrackColors::ORANGE);
    AddKicker(city, OnGround(Road(4) - OUTER_LANE, Road(3.6f), SOUTH), TrackColors::CYAN);
    AddKicker(city, OnGround(Road(3.4f), Road(2) - OUTER_LANE, EAST), TrackColors::GREEN);
    AddKicker(city, OnGround(Road(3.6f), Road(6) + OUTER_LANE, WEST), TrackColors::ORANGE);
    AddKicker(city, OnGround(Road(6) + OUTER_LANE, Road(2.4f), NORTH), TrackColors::YELLOW);
    AddKicker(city, OnGround(Road(0) - OUTER_LANE, Road(3.6f), SOUTH), TrackColors::RED);
    AddFlyover(city);
    AddGapJump(city, OnGround(Road(1.4f), Road(0.5f) + 18, EAST), 78, TrackColors::ORANGE);
    AddLoop(city, OnGround(Road(2.2f), Road(0.5f) - 7, EAST));
}
