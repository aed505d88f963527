// The cross-sections that are swept along a TrackPath.
#pragma once

#include "Content/Track/TrackSurface.h"
#include "Core/Math.h"

#include <functional>
#include <vector>

// A run of points with smooth shading. It faces to the left of its direction: listed along +x it
// faces up.
struct ProfileStrip {
    TrackSurface surface = TrackSurface::Paint;
    std::vector<Vec2> points;
    float shade = 1; // darkens the surface's colour
};

struct CrossSection {
    std::vector<ProfileStrip> strips;
    // Convex outlines, clockwise, that close the ends.
    std::vector<std::vector<Vec2>> caps;
    // The same, for those well above the deck. The solid ends of the others sit a little low so
    // that no wheel catches on them; where a stretch meets another piece, these must not, or a car
    // scraping along under a lip would catch on the next one's end.
    std::vector<std::vector<Vec2>> highCaps;
};

struct TrackProfile {
    // The cross-section at a width, `fromEnd` metres in from the nearer end of the stretch that
    // meets another piece (infinity for none). It must have the same strips and points everywhere.
    std::function<CrossSection(float width, float fromEnd)> section;
    // How far in from either end the shape changes; 0 for one that is the same all along.
    float taper = 0;
    // Whether the stretch meets the road of another piece at its start and at its end, and not
    // more of its own: only there do a lip's ends taper, and stay flush.
    bool meetsAtStart = true, meetsAtEnd = true;
};

namespace Profiles {

inline constexpr float SLAB_THICKNESS = 0.8f;
// How far from an end the lip of a rail that meets a lipped one goes back into the rail. Shorter,
// and a car scraping along the rail wedges under the lip.
inline constexpr float LIP_TAPER = 12;

enum class Edge {
    Kerb, // a flat band of colour: nothing keeps a car on
    Rail,
    // A rail whose top leans out over the deck, so that a car that climbs it on its side is turned
    // back under the lip and does not roll over the top.
    LippedRail,
    // A plain rail for where the road goes on to one with a lip: over the last few metres before
    // each end that tapers, the lip grows out of it, so that the two meet flush and a car scraping
    // along the rail, either way, meets no end.
    RailLippedAtEnds,
};

// A slab whose deck is `width` across; the edges come on top of that.
TrackProfile Road(Edge left, Edge right, TrackSurface deck = TrackSurface::Road);
inline TrackProfile Road(Edge edges) {
    return Road(edges, edges);
}

// A wall with `width` as its inner diameter and the path along its lowest line. `degrees` is how
// much of the circle there is: 180 for a half pipe, 360 for a pipe.
TrackProfile Pipe(float degrees, TrackSurface inside = TrackSurface::Paint);

// A road between two walls that curve up from it by `degrees`: a pipe that a flat road can enter.
// At 180 the walls end in an open roof above the road's edges.
TrackProfile Channel(float radius, float degrees);

// A band that stands inside both walls of a Channel of that radius, `depth` deep, between two
// angles counted from straight down: it closes where the walls overhang.
TrackProfile Collar(float radius, float fromDegrees, float toDegrees, float depth);

} // namespace Profiles
