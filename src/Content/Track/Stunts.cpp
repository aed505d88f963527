#include "Content/Track/Stunts.h"

#include "Content/Elements/Props.h"
#include "Content/Shapes/Shapes.h"
#include "Content/Track/Scenery.h"

namespace {

// Enough for the slowest car to reach the speed that a loop or a jump takes.
constexpr float RUN_UP = 80;

} // namespace

void Stunts::AddScreen(PieceBuilder& piece, const TrackPath& path, float right, float height,
                       float reachBack) {
    constexpr float EDGE = 0.9f, SCREEN_THICKNESS = 0.6f, SCREEN_STEP = 4, LIP_WIDTH = 2;
    const auto edge = [&](float distance) {
        const TrackFrame frame = path.At(distance);
        return frame.pose * Vec3(right * (frame.width / 2 + EDGE + SCREEN_THICKNESS / 2), 0, 0);
    };
    // Short of the ends, where a tilted screen or a turned lip would reach past them.
    const float start = reachBack > 0 ? 0 : 0.5f, length = path.Length() - 0.5f;
    for (float from = start; from < length; from += SCREEN_STEP) {
        const Vec3 first = edge(from), last = edge(std::min(from + SCREEN_STEP, length));
        const Vec3 along = last - first;
        // Reaching a little back into the one before, so that they meet at the bends, and never
        // past the path's end.
        const float overlap = from > start ? 0.5f : reachBack;
        const Vec3 back = first - Normalized(along) * overlap;
        const Vec3 size(SCREEN_THICKNESS, height, glm::length(along) + overlap);
        const Vec3 up = path.At(from).pose.Up();
        const Pose place{(back + last) / 2.0f + up * (height / 2 - Profiles::SLAB_THICKNESS),
                         LookRotation(Normalized(along), up)};
        piece.Add(TrackSurface::Paint, Shapes::RoundedBox(size, 0.15f), place.Matrix());
        // A lip along the top turns back a car that rides up the screen.
        const Vec3 lip(LIP_WIDTH, SCREEN_THICKNESS, size.z);
        piece.Add(TrackSurface::Paint, Shapes::RoundedBox(lip, 0.15f),
                  place.Matrix() * Shapes::At({-right * (LIP_WIDTH - SCREEN_THICKNESS) / 2,
                                               (height - lip.y) / 2, 0}));
    }
}

void Stunts::Esses(PieceBuilder& piece, float side, float degrees, float radius, float bank) const {
    const float turn = side * degrees, lean = side * bank;
    TrackPath path = Path();
    path.Bank(lean).Straight(26).Turn(turn, radius);
    path.Bank(-lean).Straight(36).Turn(-turn, radius).Bank(0).Straight(26);
    Lay(piece, path);
}

void Stunts::Hairpins(PieceBuilder& piece, float side, float radius, float bank) const {
    const float lean = side * bank;
    TrackPath path = Path();
    path.Straight(radius + 36).Bank(lean).Straight(36).Turn(side * 180, radius);
    path.Bank(-lean).Straight(50).Turn(-side * 180, radius);
    path.Bank(0).Straight(36).Straight(radius + 40);
    Lay(piece, path);
}

void Stunts::Spiral(PieceBuilder& piece, float side, float radius, float slope) const {
    TrackPath path = Path();
    path.Straight(10).Pitch(slope, 240).Bank(side * 22).Straight(34).Turn(side * 360, radius);
    path.Bank(0).Straight(34).Pitch(-slope, 240).Straight(14);
    Lay(piece, path);
}

void Stunts::WallRide(PieceBuilder& piece, float side, float bank) const {
    TrackPath path = Path();
    path.Straight(20).Turn(-side * 35, 70).Bank(side * bank).Straight(54).Turn(side * 70, 60);
    path.Bank(0).Straight(54).Turn(-side * 35, 70).Straight(14);
    Lay(piece, path);
}

void Stunts::Loop(PieceBuilder& piece, float radius, float skew) const {
    const TrackPath path = Path().Straight(RUN_UP).Loop(radius, skew).Straight(50);
    piece.Through(path, Road());
    for (const float distance : {20.0f, 38.0f, 56.0f})
        Scenery::AddArch(piece, path.At(distance));
}

TrackPath Stunts::Ramp(PieceBuilder& piece, TrackPath runUp, float degrees) const {
    runUp.Pitch(degrees, 70).Straight(7);
    piece.Sweep(runUp, Road(true, false));
    Scenery::AddArch(piece, runUp.At(RUN_UP - 20));
    piece.Mark(TrackSurface::Hazard, runUp, runUp.Length() - 2, runUp.Length());
    return runUp;
}

void Stunts::Lay(PieceBuilder& piece, const TrackPath& path) const {
    piece.Through(path, Road());
    Screen(piece, path);
}

void Stunts::Screen(PieceBuilder& piece, const TrackPath& path, float side) const {
    if (screen > 0)
        for (const float right : {-1.0f, 1.0f})
            if (side == 0 || side == right)
                AddScreen(piece, path, right, screen);
}

TrackPath Stunts::Jump(PieceBuilder& piece, float rampDegrees, Vec3 gap, float pace,
                       float landingWidth) const {
    const TrackPath ramp = Ramp(piece, Path().Straight(RUN_UP), rampDegrees);
    TrackPath wide = ramp;
    TrackPath landing = wide.Width(landingWidth).Across(gap, -4);
    landing.Straight(50).Pitch(4, 300).Straight(30).Width(width).Straight(40);
    piece.Sweep(landing, Road(false, true));
    piece.Mark(TrackSurface::Hazard, landing, 0, 2);
    piece.Exit({{ramp, pace}, {landing}});
    return landing;
}

void Stunts::Channel(PieceBuilder& piece, float side, float degrees) const {
    constexpr float WALL_RADIUS = 6;
    // Railed track promises to keep a car on, whatever it does in here.
    const bool keepsCarsOn = edge != Profiles::Edge::Kerb;
    const bool overhangs = keepsCarsOn && degrees > 90;
    const TrackPath in = Path().Straight(24);
    const TrackPath walled =
        in.Next().Straight(20).Turn(side * 35, 80).Turn(-side * 35, 80).Straight(30);
    // The way out begins as wide as the walls reach, so that a car coming down off one meets the
    // edges at a slant and not their ends; under walls that overhang, it stays as wide for as far
    // as a car thrown off high up flies.
    const float reach = WALL_RADIUS * std::sin(std::min(degrees, 90.0f) * DEG_TO_RAD) + 1;
    TrackPath out(width + 2 * reach, walled.End());
    if (overhangs)
        out.Straight(40);
    out.Width(width).Straight(36);
    piece.Sweep(in, Road(true, false));
    piece.Sweep(walled, Profiles::Channel(WALL_RADIUS, degrees));
    piece.Sweep(out, Road(false, true));
    if (!keepsCarsOn) {
        piece.Exit({{in}, {walled}, {out}});
        return;
    }

    // Beside the road in, the walls begin at a plate: a car that has come down a wall the wrong way
    // round meets it, and does not drive off the wall's end into the sky. Where the walls overhang,
    // they end in a collar, or a car that rides round the top would leave them flying across the
    // road and beyond it.
    constexpr float PLATE = 0.6f, EDGE = 0.9f;
    const float inner = width / 2 + EDGE,
                outer = width / 2 + WALL_RADIUS + Profiles::SLAB_THICKNESS;
    const float top = WALL_RADIUS * (1 - std::cos(std::min(degrees, 180.0f) * DEG_TO_RAD)) +
                      Profiles::SLAB_THICKNESS;
    const Vec3 plate(outer - inner, top + Profiles::SLAB_THICKNESS, PLATE);
    for (const float right : {-1.0f, 1.0f})
        piece.Add(TrackSurface::Paint, Shapes::RoundedBox(plate, 0.15f),
                  in.End().Matrix() *
                      Shapes::At({right * (inner + outer) / 2,
                                  plate.y / 2 - Profiles::SLAB_THICKNESS, -PLATE / 2}));
    // Where the way out is wider than the road, a car coming back along its edge would drive into
    // the hollow under the end of a wall; a kerb closes it.
    constexpr float KERB = 1.1f; // high, and where the wall above stands as high
    const float hollow = width / 2 + std::sqrt(KERB * (2 * WALL_RADIUS - KERB));
    const Vec3 kerb(width / 2 + reach + EDGE - hollow, KERB + Profiles::SLAB_THICKNESS, PLATE);
    for (const float right : {-1.0f, 1.0f})
        piece.Add(TrackSurface::Paint, Shapes::RoundedBox(kerb, 0.15f),
                  walled.End().Matrix() *
                      Shapes::At({right * (hollow + kerb.x / 2),
                                  kerb.y / 2 - Profiles::SLAB_THICKNESS, PLATE / 2}));
    if (overhangs) {
        // A car that rides up a wall as it ends leaves it flying outwards, and one that rides
        // round the top flies on across the road: screens as high as the walls, along both edges
        // of the way out, turn it back onto the road.
        for (const float right : {-1.0f, 1.0f})
            AddScreen(piece, out, right, top + 1, 0.5f); // into the walls' ends
        constexpr float COLLAR = 1.2f, COLLAR_DEPTH = 2.6f;
        const Pose& end = walled.End();
        const TrackPath collar =
            TrackPath(width, {end.position - end.Forward() * COLLAR, end.rotation})
                .Straight(COLLAR);
        piece.Sweep(collar, Profiles::Collar(WALL_RADIUS, 80, degrees, COLLAR_DEPTH));
    }
    piece.Exit({{in}, {walled}, {out}});
}

void Stunts::Fork(PieceBuilder& piece, float rise) const {
    constexpr float DIVIDER = 1.8f;
    const float offset = (width + DIVIDER) / 2;
    const TrackPath mouth = Path().Straight(10).Width(2 * offset + width).Straight(50);
    // Plain rails: a car that glances off the divider at speed would catch on a lip. They meet the
    // lipped rails of the pieces before and after flush.
    const Profiles::Edge rail =
        edge == Profiles::Edge::LippedRail ? Profiles::Edge::RailLippedAtEnds : edge;
    TrackProfile mouthRoad = Profiles::Road(rail, rail, TrackSurface::Deck);
    mouthRoad.meetsAtEnd = false;
    piece.Sweep(mouth, mouthRoad);
    Screen(piece, mouth);
    for (const float side : {-1.0f, 1.0f}) {
        const TrackPath lane = Path().Shift({side * offset, 0, mouth.Length()});
        TrackPath branch = lane.Next();
        branch.Straight(10).Shift({side * 12, side * rise / 2, 110}).Straight(14);
        TrackProfile branchRoad = Profiles::Road(rail);
        branchRoad.meetsAtStart = false;
        piece.Sweep(branch, branchRoad);
        // Outside only: inside, the two ways' screens would meet the car at the divider's nose.
        Screen(piece, branch, side);
        // From the outer edge at the entry to the nose of the other way's divider, so that a car
        // coming straight down the middle glances off it into the open way.
        const Span shut{{side * (width + DIVIDER / 2) / 2, 0, 0.5f},
                        {-side * DIVIDER / 4, 0, mouth.Length()}};
        piece.Exit({{lane}, {branch}}, shut);
    }
}

void Stunts::HazardRun(PieceBuilder& piece, float deckWidth,
                       const std::vector<Station>& stations) const {
    constexpr float FLARE = 30, SWERVE = 64, BESIDE = 24, PACE = 30;
    TrackPath lane = Path().Straight(FLARE);
    float across = 0, along = FLARE;
    for (const Station& station : stations) {
        lane.Shift({station.clearLane - std::exchange(across, station.clearLane), 0, SWERVE})
            .Straight(BESIDE);
        along += SWERVE + BESIDE;
        piece.Prop({{station.across, 0, along - BESIDE / 2}}, station.hazard);
    }
    lane.Shift({-across, 0, SWERVE}).Straight(FLARE);

    TrackPath deck = Path().Width(deckWidth).Straight(FLARE).Straight(along + SWERVE - FLARE);
    piece.Sweep(deck.Width(width).Straight(FLARE), Road());
    Screen(piece, deck);
    piece.Exit({{lane, PACE}});
}

void Stunts::Sprint(PieceBuilder& piece) const {
    Lay(piece, Path().Straight(220));
    piece.Prop({{0, 0, 30}}, [](Object& pad) { Props::AddBoostPad(pad); });
}
