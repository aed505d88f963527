// A piece of a generated course: its track, its exits and what stands on it.
//
// The generator neither looks for overlaps nor turns its checkpoints. So a piece begins at the
// origin facing +z; every exit is level and faces +z too; nothing reaches behind the entry or
// beyond the exits; and the piece can be driven from a standstill.
#pragma once

#include "Content/Track/TrackBuilder.h"
#include "Core/Color.h"
#include "Engine/Scene/Object.h"

// A stretch of the way through a piece. Where one leg ends short of the next, the car flies.
struct Leg {
    TrackPath path;
    // The speed that the stretch is made for, in m/s, where its curves alone do not tell.
    float pace = std::numeric_limits<float>::infinity();
};

using Route = std::vector<Leg>;

// A straight line on the deck, in the piece's own space.
struct Span {
    Vec3 from, to;
};

class PieceBuilder : public TrackBuilder {
public:
    // Adds an exit at the end of the route. Where there are several, a fence along `shut` closes
    // each one that the course does not take. A fence that meets the car head on stops it dead, so
    // it should run at a slant that turns the car into a way that is open.
    void Exit(Route route, Span shut = {});

    // Sweeps the one path that a simple piece consists of, and exits at its end.
    void Through(const TrackPath& path, const TrackProfile& profile);

    // Something with parts of its own, such as a pad or a pendulum: `fill` makes it anew for every
    // instance of the piece.
    void Prop(const Pose& pose, Template fill);

    struct Way {
        Route route;
        Span shut;
    };

    std::vector<Way> ways;
    std::vector<std::pair<Pose, Template>> props;
};

struct PieceDesign {
    const char* key;
    Color color;
    void (*layOut)(PieceBuilder&);
};

// Registers the template. Its meshes are built when it is first used, and shared from then on.
void RegisterPiece(const PieceDesign& design);

// The routes through a placed piece, in its own space and in the order of its exits.
class TrackRoutes : public Component {
public:
    explicit TrackRoutes(std::shared_ptr<const std::vector<Route>> routes)
        : routes(std::move(routes)) {}

    const std::shared_ptr<const std::vector<Route>> routes;
};
