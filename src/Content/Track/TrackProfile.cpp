/*
 * Makes the cross-sections that are swept along a path: strips of points for the surfaces, and
 * outlines that close the ends. Each profile is a function of the width and of the distance from
 * the nearer end. Edges and walls are built for the right side, mirrored by BothSides and, where
 * there is a deck, joined to it by Slab; a pipe is a single arc. One profile has to return the
 * same strips with the same number of points whatever its arguments, because the sweep joins them
 * by index.
 */
#include "Content/Track/TrackProfile.h"

namespace Profiles {
namespace {

constexpr int DECK_COLUMNS = 6; // so that a twisting deck stays smooth
constexpr float KERB_WIDTH = 0.9f;
constexpr float RAIL_WIDTH = 0.7f;
constexpr float RAIL_HEIGHT = 1.6f;
constexpr float RAIL_LIP = 0.5f; // how far the top leans out over the deck
constexpr float RAIL_LIP_THICKNESS = 0.35f;
constexpr float BEVEL = 0.18f;
constexpr float UNDERCUT = 0.5f;
constexpr float UNDERSIDE_SHADE = 0.75f;

constexpr float INNER_WALL_SHADE = 0.9f;
constexpr float PIPE_WALL = 0.5f;
constexpr float PIPE_DEGREES_PER_POINT = 9;

using Outline = std::vector<Vec2>;

// The inner and the outer face of a curved wall. Angles count from straight down towards +x.
std::pair<Outline, Outline> WallArc(Vec2 center, float radius, float fromDegrees, float toDegrees,
                                    float thickness) {
    // 0 degrees is the lowest point of the circle and 90 its rightmost. A quarter turn takes 90 /
    // 9 = 10 steps, so 11 points on each face. `toDegrees` must be the larger angle, or there are
    // no steps to divide by.
    const int steps = int(std::ceil((toDegrees - fromDegrees) / PIPE_DEGREES_PER_POINT));
    Outline inner, outer;
    for (int step = 0; step <= steps; ++step) {
        const float angle = Lerp(fromDegrees, toDegrees, float(step) / float(steps)) * DEG_TO_RAD;
        const Vec2 outward(std::sin(angle), -std::cos(angle));
        inner.push_back(center + outward * radius);
        outer.push_back(center + outward * (radius + thickness));
    }
    return {inner, outer};
}

// A curved wall is not convex as a whole, and caps are filled as fans, so each step of the arc
// gets a four-sided outline of its own.
std::vector<Outline> WallCaps(const Outline& inner, const Outline& outer) {
    std::vector<Outline> caps;
    for (size_t i = 0; i + 1 < inner.size(); ++i)
        caps.push_back({inner[i], inner[i + 1], outer[i + 1], outer[i]});
    return caps;
}

// The right-hand edge, from the deck's side at `x` round to the underside, `fromEnd` metres in from
// the stretch's nearer end.
CrossSection RightEdge(Edge edge, float x, float fromEnd) {
    const bool railed = edge != Edge::Kerb;
    const float outer = x + (railed ? RAIL_WIDTH : KERB_WIDTH);
    const float top = railed ? RAIL_HEIGHT : 0;
    const std::vector<Vec2> flank{
        {outer, top - BEVEL}, {outer, UNDERCUT / 2 - SLAB_THICKNESS}, {x, -SLAB_THICKNESS}};
    // Without a lip the edge is convex, and one cap closes it. A kerb's top is at 0, level with
    // the deck, while a rail rises from `x` to 1.6 m.
    if (edge != Edge::LippedRail && edge != Edge::RailLippedAtEnds) {
        std::vector<Vec2> crown{{x, 0}};
        if (railed)
            crown.insert(crown.end(), {{x, top - BEVEL}, {x + BEVEL, top}});
        crown.insert(crown.end(), {{outer - BEVEL, top}, flank.front()});
        // The crown already ends with the flank's first point, so the cap takes the flank from its
        // second.
        std::vector<Vec2> cap = crown;
        cap.insert(cap.end(), flank.begin() + 1, flank.end());
        return {{{TrackSurface::Kerb, crown}, {TrackSurface::Paint, flank}}, {cap}};
    }

    const float lipBottom = top - RAIL_LIP_THICKNESS;
    // The lip is at its full 0.5 m at a meeting end, 0.25 m halfway through the taper and gone
    // after LIP_TAPER metres. Where neither end meets a piece, `fromEnd` is infinite and the reach
    // is 0. The lip's points then fall onto the rail's side but stay in the list, so that the
    // number of points does not change along the sweep.
    const float reach = edge == Edge::LippedRail
                            ? RAIL_LIP
                            : RAIL_LIP * (1 - SmoothStep(std::min(fromEnd / LIP_TAPER, 1.0f)));
    const float lipEdge = x - reach;
    const std::vector<Vec2> crown{{x, 0},
                                  {x, lipBottom},
                                  {lipEdge, lipBottom},
                                  {lipEdge, top - BEVEL},
                                  {lipEdge + BEVEL, top},
                                  {outer - BEVEL, top},
                                  flank.front()};
    // Convex, so in two: the lip with the top, and the rail below it.
    const std::vector<Vec2> lipCap{crown[2], crown[3], crown[4],
                                   crown[5], flank[0], {outer, lipBottom}};
    const std::vector<Vec2> railCap{{x, 0}, {x, lipBottom}, {outer, lipBottom}, flank[1], flank[2]};
    // The rail goes with the low caps and the lip with the high ones, because the sweep gives the
    // two different heights in the collision.
    return {{{TrackSurface::Kerb, crown}, {TrackSurface::Paint, flank}}, {railCap}, {lipCap}};
}

// As RightEdge, for a wall that curves up from the deck.
CrossSection RightWall(float x, float radius, float degrees) {
    // The centre stands straight above the deck's side, so the wall leaves the deck level, without
    // a crease, and its outer face starts at the deck's underside. That face is listed backwards
    // below, to look away from the road.
    const auto [inner, outer] = WallArc({x, radius}, radius, 0, degrees, SLAB_THICKNESS);
    return {{{TrackSurface::Paint, inner, INNER_WALL_SHADE},
             {TrackSurface::Kerb, {inner.back(), outer.back()}},
             {TrackSurface::Paint, {outer.rbegin(), outer.rend()}}},
            WallCaps(inner, outer)};
}

// A strip's facing follows from the order of its points. Negating x alone would turn it inside
// out, and reversing the order as well puts that right.
void Mirror(std::vector<Vec2>& points) {
    std::reverse(points.begin(), points.end());
    for (Vec2& point : points)
        point.x = -point.x;
}

// Both sides are given as right-hand ones.
CrossSection BothSides(CrossSection left, const CrossSection& right) {
    CrossSection section = std::move(left);
    for (ProfileStrip& strip : section.strips)
        Mirror(strip.points);
    for (Outline& cap : section.caps)
        Mirror(cap);
    for (Outline& cap : section.highCaps)
        Mirror(cap);
    section.strips.insert(section.strips.end(), right.strips.begin(), right.strips.end());
    section.caps.insert(section.caps.end(), right.caps.begin(), right.caps.end());
    section.highCaps.insert(section.highCaps.end(), right.highCaps.begin(), right.highCaps.end());
    return section;
}

// Both edges are given as right-hand ones.
CrossSection Slab(float width, CrossSection left, const CrossSection& right, TrackSurface deck) {
    const float half = width / 2;
    CrossSection section = BothSides(std::move(left), right);

    ProfileStrip top{deck}, underside{TrackSurface::Paint, {}, UNDERSIDE_SHADE};
    // A 12 m deck gets seven points, 2 m apart.
    for (int column = 0; column <= DECK_COLUMNS; ++column)
        top.points.emplace_back(Lerp(-half, half, float(column) / DECK_COLUMNS), 0);
    // Listed from right to left, so that it faces down.
    underside.points = {{half, -SLAB_THICKNESS}, {0, -SLAB_THICKNESS}, {-half, -SLAB_THICKNESS}};
    section.strips.insert(section.strips.end(), {top, underside});
    section.caps.push_back({{-half, 0}, {half, 0}, underside.points[0], underside.points[2]});
    return section;
}

CrossSection PipeSection(float width, float degrees, TrackSurface inside) {
    const float radius = width / 2;
    // The arc's lowest point lies on the path itself, and the angle is shared evenly about it: 180
    // degrees run from -90 to 90 and make a half pipe.
    const auto [inner, outer] = WallArc({0, radius}, radius, -degrees / 2, degrees / 2, PIPE_WALL);
    CrossSection section{{{inside, inner}, {TrackSurface::Paint, {outer.rbegin(), outer.rend()}}},
                         WallCaps(inner, outer)};
    // A full circle closes on itself. Anything less leaves the wall's thickness open along both
    // rims, and these strips cover it.
    if (degrees < 360) {
        section.strips.push_back({TrackSurface::Kerb, {inner.back(), outer.back()}});
        section.strips.push_back({TrackSurface::Kerb, {outer.front(), inner.front()}});
    }
    return section;
}

} // namespace

TrackProfile Road(Edge left, Edge right, TrackSurface deck) {
    // The taper asks the sweep for extra frames near the meeting ends. A plain straight may have
    // no frames between its two ends, and the lip would then never shrink.
    const bool tapers = left == Edge::RailLippedAtEnds || right == Edge::RailLippedAtEnds;
    return {[=](float width, float fromEnd) {
                return Slab(width, RightEdge(left, width / 2, fromEnd),
                            RightEdge(right, width / 2, fromEnd), deck);
            },
            tapers ? LIP_TAPER : 0};
}

TrackProfile Channel(float radius, float degrees) {
    return {[=](float width, float) {
        const CrossSection wall = RightWall(width / 2, radius, degrees);
        return Slab(width, wall, wall, TrackSurface::Road);
    }};
}

TrackProfile Collar(float radius, float fromDegrees, float toDegrees, float depth) {
    return {[=](float width, float) {
        // The arc shares its centre with a Channel wall of the same radius. Its inner face stands
        // `depth` in front of that wall's, and its outer face lines up with the wall's back:
        // radius 8 and depth 0.5 put the inner face at 7.5.
        const auto [inner, outer] = WallArc({width / 2, radius}, radius - depth, fromDegrees,
                                            toDegrees, depth + SLAB_THICKNESS);
        // Nothing else covers the collar's edges, so it has strips on all four sides.
        const CrossSection right{{{TrackSurface::Paint, inner, INNER_WALL_SHADE},
                                  {TrackSurface::Kerb, {inner.back(), outer.back()}},
                                  {TrackSurface::Paint, {outer.rbegin(), outer.rend()}},
                                  {TrackSurface::Kerb, {outer.front(), inner.front()}}},
                                 WallCaps(inner, outer)};
        return BothSides(right, right);
    }};
}

TrackProfile Pipe(float degrees, TrackSurface inside) {
    return {[=](float width, float) { return PipeSection(width, degrees, inside); }};
}

} // namespace Profiles
