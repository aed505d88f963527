#include "Content/Elements/Props.h"
#include "Content/Track/PieceSets.h"
#include "Content/Track/Stunts.h"
#include "Content/Track/TrackLook.h"

namespace {

using namespace TrackColors;

// Wide, railed from end to end, and screened above the rails: a car thrown at a rail by a slip, a
// sweeper or a bump, at whatever speed, is turned back onto the road.
constexpr Stunts EASY{14, Profiles::Edge::LippedRail, 4};

void Rollers(PieceBuilder& piece) {
    TrackPath path = EASY.Path();
    path.Straight(10).Shift({0, 3, 64}).Shift({0, -3, 64}).Straight(30);
    EASY.Lay(piece, path);
}

void Dive(PieceBuilder& piece) {
    TrackPath path = EASY.Path();
    path.Straight(8).Pitch(-14, 260).Straight(24).Pitch(14, 110).Straight(24);
    EASY.Lay(piece, path);
}

void Climb(PieceBuilder& piece) {
    TrackPath path = EASY.Path();
    path.Straight(12).Pitch(11, 110).Straight(20).Pitch(-11, 300).Straight(30);
    EASY.Lay(piece, path);
}

void Sweepers(PieceBuilder& piece) {
    EASY.HazardRun(piece, 28, {{Props::AddSweeper, 6, -6}, {Props::AddSweeper, -6, 6}});
}

// A car that takes off at a slant drifts across the landing at the height of its leap, and meets
// screens as high.
void Jump(PieceBuilder& piece) {
    const TrackPath landing = EASY.Jump(piece, 9, {0, -3, 14}, 42, EASY.width + 12);
    constexpr float LEAP_HEIGHT = 13;
    for (const float right : {-1.0f, 1.0f})
        Stunts::AddScreen(piece, landing, right, LEAP_HEIGHT);
}

void SlowPatches(PieceBuilder& piece) {
    const auto patch = [](Object& pad) { Props::AddSlowDownPad(pad, 9); };
    EASY.HazardRun(piece, 18, {{patch, -3.5f, 4.5f}, {patch, 3.5f, -4.5f}});
}

const PieceDesign PIECES[] = {
    {"Easy Esses Right", ORANGE, [](auto& piece) { EASY.Esses(piece, 1, 45, 75, 12); }},
    {"Easy Esses Left", CYAN, [](auto& piece) { EASY.Esses(piece, -1, 60, 60, 16); }},
    {"Easy Rollers", GREEN, Rollers},
    {"Easy Dive", BLUE, Dive},
    {"Easy Climb", PINK, Climb},
    {"Easy Jump", YELLOW, Jump},
    {"Easy Loop", RED, [](auto& piece) { EASY.Loop(piece, 16, 9); }},
    {"Easy Wall Ride", VIOLET, [](auto& piece) { EASY.WallRide(piece, 1, 45); }},
    {"Easy Half Pipe", CYAN, [](auto& piece) { EASY.Channel(piece, -1, 180); }},
    {"Easy Spiral", GREEN, [](auto& piece) { EASY.Spiral(piece, 1, 42, -4); }},
    {"Easy Fork", ORANGE, [](auto& piece) { EASY.Fork(piece, 0); }},
    {"Easy Sprint", BLUE, [](auto& piece) { EASY.Sprint(piece); }},
    {"Easy Sweepers", YELLOW, Sweepers},
    {"Easy Slow Patches", PINK, SlowPatches},
};

} // namespace

std::span<const PieceDesign> PieceSets::Easy() {
    return PIECES;
}
