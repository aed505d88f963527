#include "Content/Track/StartAndFinish.h"

#include "App/ProjectKeys.h"
#include "Content/Shapes/Shapes.h"
#include "Content/Track/Gate.h"
#include "Content/Track/TrackLook.h"
#include "Content/Track/TrackPiece.h"

namespace StartAndFinish {
namespace {

using Profiles::Edge;
using Shapes::At;

constexpr float ROAD_WIDTH = 14;
constexpr float GRID_WIDTH = 18;
constexpr float FINISH_WIDTH = 24;
constexpr float GRID_FRONT = -34;
constexpr int CARS_ABREAST = 3;
constexpr Vec2 GRID_SPACING{5, 9};

// Railed, and meeting the rails of the first or the last piece flush at the end that joins it,
// whether theirs have a lip or not.
TrackProfile Rails(bool start, bool end) {
    TrackProfile deck =
        Profiles::Road(Edge::RailLippedAtEnds, Edge::RailLippedAtEnds, TrackSurface::Deck);
    deck.meetsAtStart = start;
    deck.meetsAtEnd = end;
    return deck;
}

// A beam across the road on two posts.
void AddGantry(PieceBuilder& piece, float z, float width, TrackSurface banner) {
    constexpr float HEIGHT = 10;
    const float half = width / 2 + 1.6f;
    for (const float side : {-1.0f, 1.0f})
        piece.Add(TrackSurface::Paint, Shapes::RoundedBox({1.6f, HEIGHT + 3, 1.6f}, 0.4f, 2),
                  At({side * half, HEIGHT / 2 + 0.2f, z}));
    piece.Add(TrackSurface::Paint, Shapes::RoundedBox({2 * half, 2.9f, 1}, 0.3f, 2),
              At({0, HEIGHT, z}));
    piece.Add(banner, Shapes::Box({width, 2, 1.1f}), At({0, HEIGHT, z}), Solidity::Decoration);
}

void AddEndWall(PieceBuilder& piece, float z, float width, float height) {
    piece.Add(TrackSurface::Hazard, Shapes::RoundedBox({width + 1.4f, height, 1.2f}, 0.3f),
              At({0, height / 2 - Profiles::SLAB_THICKNESS, z}));
}

void PaintLine(PieceBuilder& piece, Vec3 center, Vec2 size) {
    piece.Add(TrackSurface::White, Shapes::Quad(size), At(center + Vec3(0, 0.02f, 0)),
              Solidity::Decoration);
}

void StartPlatform(PieceBuilder& piece) {
    constexpr float LENGTH = 80, TAPER = 20;
    TrackPath deck(GRID_WIDTH, {{0, 0, -LENGTH}});
    // Narrowed before the lip grows on the rails, or a car scraping along one meets both at once.
    deck.Straight(LENGTH - TAPER - Profiles::LIP_TAPER).Width(ROAD_WIDTH).Straight(TAPER);
    deck.Straight(Profiles::LIP_TAPER);
    piece.Through(deck, Rails(false, true));
    AddEndWall(piece, -LENGTH, GRID_WIDTH, 2.2f);

    constexpr float LINE = GRID_FRONT + 10;
    piece.Mark(TrackSurface::Chequer, deck, LENGTH + LINE - 1, LENGTH + LINE + 1);
    AddGantry(piece, LINE, GRID_WIDTH, TrackSurface::Deck);
    for (const float x : {-3.0f, -1.5f, 0.0f, 1.5f, 3.0f})
        piece.Add(TrackSurface::Glow,
                  Shapes::Tinted(Shapes::Cylinder(0.52f, 1.3f, 20), Color::Hex(0x3DFF8A)),
                  At({x, 10, LINE}, {90, 0, 0}), Solidity::Decoration);
    for (const Pose& place : GridPlaces()) {
        PaintLine(piece, place * Vec3(0, 0, 3), {3.2f, 0.22f});
        for (const float x : {-1.5f, 1.5f})
            PaintLine(piece, place * Vec3(x, 0, 2.2f), {0.2f, 1.4f});
    }
}

void FinishPlate(PieceBuilder& piece) {
    constexpr float LINE = 36, RUN_OUT = 130;
    TrackPath deck(ROAD_WIDTH);
    deck.Width(FINISH_WIDTH).Straight(LINE - 6).Straight(6 + RUN_OUT);
    piece.Through(deck, Rails(true, false));
    AddEndWall(piece, LINE + RUN_OUT, FINISH_WIDTH, 5);

    piece.Mark(TrackSurface::Chequer, deck, LINE - 3, LINE + 3);
    AddGantry(piece, LINE, FINISH_WIDTH, TrackSurface::Chequer);
    piece.Prop({{0, 0, LINE}}, [](Object& gate) { Gate::Add(gate, FINISH_WIDTH * 0.76f); });
}

} // namespace

std::vector<Pose> GridPlaces() {
    // The middle of each row first: a player alone starts on the centre line.
    constexpr std::array<float, CARS_ABREAST> COLUMNS{0, -1, 1};
    std::vector<Pose> places;
    for (int i = 0; i < ProjectKeys::MAX_PLAYERS_TOTAL; ++i)
        places.push_back({{COLUMNS[size_t(i % CARS_ABREAST)] * GRID_SPACING.x, 0,
                           GRID_FRONT - float(i / CARS_ABREAST) * GRID_SPACING.y}});
    return places;
}

void Register() {
    RegisterPiece({START_PLATFORM, TrackColors::ORANGE, StartPlatform});
    RegisterPiece({FINISH_PLATE, TrackColors::GREEN, FinishPlate});
}

} // namespace StartAndFinish
