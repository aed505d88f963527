/*
 * Turns a path and a profile into meshes, one for each surface, with a single collision mesh
 * beside them. Sweep takes the path's frames, adds more where the profile tapers, asks the profile
 * for a cross-section at each, joins matching strips from frame to frame and closes both ends with
 * caps. Drawn geometry enters through Add, which also copies solid meshes to the collision; Mark
 * paints over a deck and is not solid. The meshes gather until Finish hands them over, so the
 * bounds have to be asked for before that.
 */
#include "Content/Track/TrackBuilder.h"

#include "Content/Shapes/Shapes.h"

#include <utility>

namespace {

// High enough not to flicker against the deck, low enough not to show a shadow.
constexpr float MARK_HEIGHT = 0.03f;
constexpr float MARK_STEP = 2;
// A solid end that reached the deck would catch a wheel on the seam between two pieces.
constexpr float CAP_DROP = 0.15f;
constexpr int TAPER_STEPS = 8;
constexpr float MIN_FRAME_GAP = 0.05f;

// Each section must have as many points in this strip as the first, since `columns` comes from
// that one. The order of the points decides which way the strip faces: `along` crossed with
// `sideways` points up for points that run from left to right, and down for the reverse.
MeshData SweepStrip(const std::vector<TrackFrame>& frames,
                    const std::vector<CrossSection>& sections, size_t stripIndex) {
    const auto positionAt = [&](size_t frame, size_t point) {
        return frames[frame].pose * Vec3(sections[frame].strips[stripIndex].points[point], 0);
    };
    const size_t columns = sections.front().strips[stripIndex].points.size();

    MeshData mesh;
    for (size_t frame = 0; frame < frames.size(); ++frame) {
        const ProfileStrip& strip = sections[frame].strips[stripIndex];
        const bool atEnd = frame == 0 || frame + 1 == frames.size();
        float across = 0;
        for (size_t point = 0; point < columns; ++point) {
            const size_t previous = point - (point > 0), next = point + (point + 1 < columns);
            const Vec3 sideways = positionAt(frame, next) - positionAt(frame, previous);
            // From the neighbours, because the edge of a twisting deck climbs while its middle
            // does not. The ends keep the frame's direction, so that pieces meet without a crease.
            const Vec3 along = atEnd ? frames[frame].pose.Forward()
                                     : positionAt(frame + 1, point) - positionAt(frame - 1, point);
            across += glm::distance(strip.points[previous], strip.points[point]);
            // The road's picture spans the deck whatever its width, so u runs from 0 to 1. Other
            // surfaces repeat by the metre, measured along the strip's own outline.
            const float u =
                strip.surface == TrackSurface::Road ? float(point) / float(columns - 1) : across;
            mesh.AddVertex({positionAt(frame, point),
                            Normalized(glm::cross(Normalized(along), sideways)),
                            {u, frames[frame].distance},
                            Vec4(Vec3(strip.shade), 1)});
        }
    }
    Shapes::JoinGrid(mesh, 0, columns);
    return mesh;
}

// The path's frames, and more where a profile changes its shape near the ends, close enough that
// the change is smooth.
std::vector<TrackFrame> WithTapers(const TrackPath& path, const TrackProfile& profile) {
    std::vector<TrackFrame> frames = path.Frames();
    const float length = path.Length();
    if (profile.taper <= 0)
        return frames;
    std::vector<float> extra;
    for (int step = 1; step <= TAPER_STEPS; ++step) {
        const float in = std::min(profile.taper * float(step) / TAPER_STEPS, length);
        if (profile.meetsAtStart)
            extra.push_back(in);
        if (profile.meetsAtEnd)
            extra.push_back(length - in);
    }
    // Nothing is added where a frame already stands within MIN_FRAME_GAP, as the sliver between
    // the two would have no reliable direction. On a path shorter than the taper, the distances
    // clamped to its length land on its ends and drop out here.
    for (const float distance : extra) {
        const auto after = std::ranges::find_if(
            frames, [&](const TrackFrame& frame) { return frame.distance >= distance; });
        if (after == frames.begin() || after == frames.end() ||
            after->distance - distance < MIN_FRAME_GAP ||
            distance - (after - 1)->distance < MIN_FRAME_GAP)
            continue;
        frames.insert(after, path.At(distance));
    }
    return frames;
}

// Faces back along the track.
MeshData Cap(const std::vector<std::vector<Vec2>>& outlines) {
    MeshData mesh;
    for (const std::vector<Vec2>& outline : outlines) {
        const auto first = uint32_t(mesh.vertices.size());
        for (const Vec2 point : outline)
            mesh.AddVertex({Vec3(point, 0), -Axis::FORWARD, point});
        // A fan from the first point fills a convex outline, so a profile has to split any other
        // shape.
        for (uint32_t i = 1; i + 1 < outline.size(); ++i)
            mesh.AddTriangle(first, first + i, first + i + 1);
    }
    return mesh;
}

} // namespace

void TrackBuilder::Sweep(const TrackPath& path, const TrackProfile& profile) {
    const std::vector<TrackFrame> frames = WithTapers(path, profile);
    const float length = path.Length();
    std::vector<CrossSection> sections;
    // An end that meets nothing counts as infinitely far away, so that the section changes its
    // shape just towards ends where another piece follows.
    for (const TrackFrame& frame : frames)
        sections.push_back(profile.section(
            frame.width, std::min(profile.meetsAtStart ? frame.distance : INFINITY,
                                  profile.meetsAtEnd ? length - frame.distance : INFINITY)));
    for (size_t strip = 0; strip < sections.front().strips.size(); ++strip)
        Add(sections.front().strips[strip].surface, SweepStrip(frames, sections, strip));

    const std::tuple<const CrossSection&, Mat4, bool> ends[] = {
        {sections.front(), frames.front().pose.Matrix(), profile.meetsAtStart},
        {sections.back(), frames.back().pose.Matrix({1, 1, -1}), profile.meetsAtEnd}};
    // The caps are drawn at their true height, as decoration, and added to the collision
    // separately because the solid copies may sit lower. Low caps are lowered at both ends, high
    // ones just where no other piece meets the road. The far end's -1 on z turns its caps to face
    // forward.
    for (const auto& [section, transform, meets] : ends) {
        const MeshData low = Cap(section.caps), high = Cap(section.highCaps);
        const Mat4 dropped = transform * Shapes::At({0, -CAP_DROP, 0});
        Add(TrackSurface::Paint, low, transform, Solidity::Decoration);
        Add(TrackSurface::Paint, high, transform, Solidity::Decoration);
        _collision.Append(low, dropped);
        _collision.Append(high, meets ? transform : dropped);
    }
}

void TrackBuilder::Add(TrackSurface surface, const MeshData& mesh, const Mat4& transform,
                       Solidity solidity) {
    _surfaces[surface].Append(mesh, transform);
    if (solidity == Solidity::Solid)
        _collision.Append(mesh, transform);
}

// `to` must lie beyond `from`, or there are no steps to divide by. A band 5 m long takes ceil(5 /
// 2) = 3 steps, so it has four rows about 1.67 m apart, which follow the deck's bends and bank.
void TrackBuilder::Mark(TrackSurface surface, const TrackPath& path, float from, float to) {
    const int steps = int(std::ceil((to - from) / MARK_STEP));
    MeshData band;
    for (int step = 0; step <= steps; ++step) {
        const TrackFrame frame = path.At(Lerp(from, to, float(step) / float(steps)));
        for (const float x : {-frame.width / 2, frame.width / 2})
            band.AddVertex({frame.pose * Vec3(x, MARK_HEIGHT, 0),
                            frame.pose.Up(),
                            {x, frame.distance - from}});
    }
    Shapes::JoinGrid(band, 0, 2);
    Add(surface, band, Mat4(1), Solidity::Decoration);
}

Bounds TrackBuilder::CalculateBounds() const {
    Bounds bounds;
    for (const auto& surface : _surfaces)
        bounds.Enclose(surface.second.CalculateBounds());
    return bounds;
}

TrackModel TrackBuilder::Finish() {
    TrackModel model;
    // Exchanging the members for empty ones leaves the builder ready for another piece.
    for (auto& [surface, mesh] : std::exchange(_surfaces, {}))
        model.surfaces[surface] = MakeMesh(std::move(mesh));
    if (!_collision.indices.empty())
        model.collision = MakeMesh(std::exchange(_collision, {}));
    model.exits = std::exchange(_exits, {});
    return model;
}
