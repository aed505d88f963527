/*
 * Builds a piece of track once from its design and stamps out instances of it. RegisterPiece files
 * a template; when it is first used, Build runs the layout, adds the scenery and keeps meshes,
 * routes, barriers and props as one shared BuiltPiece, which Place then puts on each object.
 * Exits, routes and the barriers of a fork keep the same order, so the index of the chosen exit
 * also tells which barrier to leave out.
 */
#include "Content/Track/TrackPiece.h"

#include "Content/Shapes/Shapes.h"
#include "Content/Track/Scenery.h"
#include "Content/Track/TrackLook.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Render/StaticElement.h"
#include "Map/File/MapData.h"
#include "Race/Course/ObjectLink.h"

namespace {

struct BuiltPiece {
    TrackModel model;
    std::vector<Route> routes;
    std::vector<TrackModel> barriers; // one for each exit of a fork
    std::vector<std::pair<Pose, Template>> props;
};

// Tall enough to be read from the start of the fork.
TrackModel Barrier(const Span& line) {
    constexpr float HEIGHT = 3.4f, POSTS_APART = 12;
    const Vec3 along = line.to - line.from;
    const float length = glm::length(along);
    // A way that gives no `shut` has a span of no length, from which no direction could be taken.
    if (length < 1)
        return {};
    const Mat4 place = Pose{line.from, LookRotation(along / length)}.Matrix();
    TrackBuilder builder;
    for (const float y : {0.8f, HEIGHT - 0.7f})
        builder.Add(TrackSurface::Hazard, Shapes::RoundedBox({0.6f, 1.3f, length}, 0.15f),
                    place * Shapes::At({0, y, length / 2}));
    // This counts the spaces between posts: 30 m gives ceil(30 / 12) = 3 of them, and so four
    // posts 10 m apart.
    const int posts = int(std::ceil(length / POSTS_APART));
    for (int post = 0; post <= posts; ++post)
        builder.Add(TrackSurface::White, Shapes::Cylinder(0.25f, HEIGHT, 12),
                    place * Shapes::At({0, HEIGHT / 2, length * float(post) / float(posts)}));
    return builder.Finish();
}

std::shared_ptr<BuiltPiece> Build(const PieceDesign& design) {
    PieceBuilder builder;
    design.layOut(builder);
    Scenery::Surround(builder, MapConstructor::FixedStringHash(design.key));
    auto piece = std::make_shared<BuiltPiece>();
    // Finish takes the meshes out of the builder, so layout and scenery come before it. `ways` and
    // `props` are not touched by it and can still be read.
    piece->model = builder.Finish();
    piece->props = builder.props;
    for (const PieceBuilder::Way& way : builder.ways) {
        piece->routes.push_back(way.route);
        if (builder.ways.size() > 1)
            piece->barriers.push_back(Barrier(way.shut));
    }
    return piece;
}

void Place(Object& object, const std::shared_ptr<BuiltPiece>& piece, Color color) {
    Object& track = object.AddChild("Track");
    track.Add<StaticBatching::StaticElement>();
    AddTrackModel(track, piece->model, color);
    for (const auto& [pose, fill] : piece->props)
        fill(object.AddChild("Prop", pose));

    // With the entry's own rotation, so that rounding never tilts the pieces that follow.
    std::vector<Ref<Object>> exits;
    for (const Route& route : piece->routes)
        exits.emplace_back(object.AddChild("Exit", {route.back().path.End().position}));
    auto& link = object.Add<ObjectLink>(exits);
    // The pointer leads to the routes but shares ownership of the whole piece, so they live for as
    // long as the component holds it.
    object.Add<TrackRoutes>(std::shared_ptr<const std::vector<Route>>(piece, &piece->routes));

    // Barriers go up once an exit is chosen, one for each of the others. A piece with a single way
    // has no barriers, and the loop does nothing.
    link.OnEndChosen.Subscribe(track, [&track, piece, color](size_t chosen) {
        for (size_t exit = 0; exit < piece->barriers.size(); ++exit)
            if (exit != chosen)
                AddTrackModel(track.AddChild("Barrier"), piece->barriers[exit], color);
    });
}

} // namespace

// This hides TrackBuilder::Exit(Pose). Place reads a piece's exits from the last leg of each route
// instead of from the model, so a route must not be empty.
void PieceBuilder::Exit(Route route, Span shut) {
    ways.push_back({std::move(route), shut});
}

void PieceBuilder::Through(const TrackPath& path, const TrackProfile& profile) {
    Sweep(path, profile);
    Scenery::SignBends(*this, path);
    Exit({{path}});
}

void PieceBuilder::Prop(const Pose& pose, Template fill) {
    props.emplace_back(pose, std::move(fill));
}

void RegisterPiece(const PieceDesign& design) {
    // The design is captured by value, but its key is a pointer, so the text must outlive the
    // template, as a string literal does.
    Assets::RegisterTemplate(design.key, [design](Object& object) {
        Place(object, Assets::Shared<BuiltPiece>(design.key, [design] { return Build(design); }),
              design.color);
    });
}
