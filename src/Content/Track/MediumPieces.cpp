#include "Content/Elements/Props.h"
#include "Content/Track/PieceSets.h"
#include "Content/Track/Stunts.h"
#include "Content/Track/TrackLook.h"

namespace {

using namespace TrackColors;

// Nothing but a kerb between the road and the clouds.
constexpr Stunts MEDIUM{11, Profiles::Edge::Kerb};
constexpr float BEAM_WIDTH = 3.6f;

void Beam(PieceBuilder& piece, float sideways) {
    const TrackPath in = MEDIUM.Path().Straight(16).Width(BEAM_WIDTH).Straight(36);
    const TrackPath beam = in.Next().Shift({sideways, 0, 80});
    const TrackPath out = beam.Next().Width(MEDIUM.width).Straight(24).Straight(12);
    for (const TrackPath* path : {&in, &beam, &out})
        piece.Sweep(*path, MEDIUM.Road());
    piece.Exit({{in}, {beam, 32}, {out}});
}

// Three terraces, each a short drop below the last.
void Steps(PieceBuilder& piece) {
    Route route;
    TrackPath terrace = MEDIUM.Path().Straight(70);
    for (const float length : {56.0f, 56.0f, 80.0f}) {
        piece.Sweep(terrace, MEDIUM.Road());
        piece.Mark(TrackSurface::Hazard, terrace, terrace.Length() - 2, terrace.Length());
        route.push_back({terrace, 34});
        terrace = terrace.Across({0, -3.5f, 7}).Straight(length);
    }
    piece.Sweep(terrace, MEDIUM.Road());
    route.push_back({terrace});
    piece.Exit(route);
}

void Slalom(PieceBuilder& piece) {
    TrackPath path = MEDIUM.Path();
    path.Straight(30).Turn(28, 55).Turn(-56, 48).Turn(56, 48).Turn(-28, 55).Straight(24);
    piece.Through(path, MEDIUM.Road());
}

void Plunge(PieceBuilder& piece) {
    TrackPath path = MEDIUM.Path();
    path.Straight(14).Pitch(-32, 130).Straight(24).Pitch(32, 70).Straight(60);
    piece.Through(path, MEDIUM.Road());
}

void DoubleLoop(PieceBuilder& piece) {
    TrackPath path = MEDIUM.Path();
    path.Straight(100).Loop(18, 7).Straight(44).Loop(14, -9).Straight(50);
    piece.Through(path, MEDIUM.Road());
}

// What swings or turns overhead is high enough to pass under only at the very edge of the road.
void Pendulums(PieceBuilder& piece) {
    const auto pendulum = [](Props::Bob bob) {
        return [bob](Object& object) { Props::AddPendulum(object, bob); };
    };
    MEDIUM.HazardRun(
        piece, 24,
        {{pendulum(Props::Bob::Ball), 0, 9.5f}, {pendulum(Props::Bob::Hammer), 0, 9.5f}});
}

void Windmills(PieceBuilder& piece) {
    const auto windmill = [](Object& object) { Props::AddWindmill(object, 4); };
    MEDIUM.HazardRun(piece, 21, {{windmill, 0, -8}, {windmill, 0, -8}});
}

void Traps(PieceBuilder& piece) {
    MEDIUM.HazardRun(piece, 16, {{Props::AddPiston, 0, 4.5f}, {Props::AddCrusher, 0, 6}});
}

const PieceDesign PIECES[] = {
    {"Medium Esses Right", ORANGE, [](auto& piece) { MEDIUM.Esses(piece, 1, 70, 45, 18); }},
    {"Medium Esses Left", BLUE, [](auto& piece) { MEDIUM.Esses(piece, -1, 50, 60, 0); }},
    {"Medium Slalom", GREEN, Slalom},
    {"Medium Hairpins", PINK, [](auto& piece) { MEDIUM.Hairpins(piece, 1, 26, 24); }},
    {"Medium Plunge", BLUE, Plunge},
    {"Medium Jump", YELLOW,
     [](auto& piece) {
         MEDIUM.Jump(piece, 13, {0, -2, 30}, 38, MEDIUM.width + 6);
     }},
    {"Medium Leap", ORANGE,
     [](auto& piece) {
         MEDIUM.Jump(piece, 8, {0, -14, 42}, 38, MEDIUM.width + 6);
     }},
    {"Medium Steps", CYAN, Steps},
    {"Medium Loop", RED, [](auto& piece) { MEDIUM.Loop(piece, 20, -6.5f); }},
    {"Medium Double Loop", PINK, DoubleLoop},
    {"Medium Corkscrew", VIOLET, [](auto& piece) { MEDIUM.Loop(piece, 12, 35); }},
    {"Medium Wall Ride Right", VIOLET, [](auto& piece) { MEDIUM.WallRide(piece, 1, 65); }},
    {"Medium Wall Ride Left", GREEN, [](auto& piece) { MEDIUM.WallRide(piece, -1, 55); }},
    {"Medium Pipe", CYAN, [](auto& piece) { MEDIUM.Channel(piece, 1, 180); }},
    {"Medium Spiral Up", YELLOW, [](auto& piece) { MEDIUM.Spiral(piece, -1, 32, 5); }},
    {"Medium Spiral Down", RED, [](auto& piece) { MEDIUM.Spiral(piece, 1, 36, -6); }},
    {"Medium Beam", ORANGE, [](auto& piece) { Beam(piece, 0); }},
    {"Medium Bent Beam", RED, [](auto& piece) { Beam(piece, -9); }},
    {"Medium Fork", GREEN, [](auto& piece) { MEDIUM.Fork(piece, 12); }},
    {"Medium Sprint", CYAN, [](auto& piece) { MEDIUM.Sprint(piece); }},
    {"Medium Pendulums", BLUE, Pendulums},
    {"Medium Windmills", YELLOW, Windmills},
    {"Medium Traps", VIOLET, Traps},
};

} // namespace

std::span<const PieceDesign> PieceSets::Medium() {
    return PIECES;
}
