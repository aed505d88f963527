// The layouts that both piece sets use, each in its own width and with its own edges. `side` is 1
// for a piece that goes right first and -1 for its mirror image.
#pragma once

#include "Content/Track/TrackPiece.h"

struct Stunts {
    float width;
    Profiles::Edge edge;
    // How high the screens along the railed edges stand, for a set that must keep a car on at any
    // speed; 0 for none.
    float screen = 0;

    TrackPath Path() const { return TrackPath(width); }
    // `start` and `end` say whether the road meets another piece there, or goes on into more of
    // this one.
    TrackProfile Road(bool start = true, bool end = true) const {
        TrackProfile road = Profiles::Road(edge);
        road.meetsAtStart = start;
        road.meetsAtEnd = end;
        return road;
    }

    void Esses(PieceBuilder& piece, float side, float degrees, float radius, float bank) const;
    void Hairpins(PieceBuilder& piece, float side, float radius, float bank) const;
    // One full turn that climbs or, at a negative slope, falls.
    void Spiral(PieceBuilder& piece, float side, float radius, float slope) const;
    // A long bend that leans over to `bank`, between two short ones that undo its turn.
    void WallRide(PieceBuilder& piece, float side, float bank) const;
    void Loop(PieceBuilder& piece, float radius, float skew) const;
    // `gap` is (right, up, forward) from the ramp's lip to the landing, which is `landingWidth`
    // across where the car comes down. Returns the landing.
    TrackPath Jump(PieceBuilder& piece, float rampDegrees, Vec3 gap, float pace,
                   float landingWidth) const;
    // An S-bend between walls that curve up by `degrees`.
    void Channel(PieceBuilder& piece, float side, float degrees) const;
    // Two ways that part and end `rise` apart in height.
    void Fork(PieceBuilder& piece, float rise) const;

    // A hazard, and the place beside it where a car gets by. Both are metres right of the middle.
    struct Station {
        Template hazard;
        float across;
        float clearLane;
    };
    // A straight that widens to `deckWidth`, with a station every so often.
    void HazardRun(PieceBuilder& piece, float deckWidth,
                   const std::vector<Station>& stations) const;
    // A straight with a boost pad, and room to slow down again.
    void Sprint(PieceBuilder& piece) const;

    // A wall along the edge of `path` on the side `right` (1 or -1), `height` high over the deck
    // and with a lip along its top that leans over the road, for where a car may come off it fast.
    // It reaches `reachBack` behind the path's start.
    static void AddScreen(PieceBuilder& piece, const TrackPath& path, float right, float height,
                          float reachBack = 0);

    // Sweeps a simple piece along `path`, and exits at its end.
    void Lay(PieceBuilder& piece, const TrackPath& path) const;
    // The screens along both edges of `path`, or along the one on the side `side` (1 or -1).
    void Screen(PieceBuilder& piece, const TrackPath& path, float side = 0) const;

    // A ramp at the end of `runUp`, with its lip marked.
    TrackPath Ramp(PieceBuilder& piece, TrackPath runUp, float degrees) const;
};
