/*
 * Cuts triangle meshes with prisms and reshapes the pieces. A Stencil is a set of planes, one for
 * the depth and one for each side of an outline, and its inside is what lies below all of them, so
 * outlines must be convex. Split does the cutting for Copy and CutOut, which weld the piece that
 * they return. Extruded depends on that welding, as it finds a piece's rim by shared vertices.
 */
#include "Content/Cars/Stencil.h"

#include <map>
#include <set>

namespace {

// Points nearer to each other than this are one.
constexpr float TOLERANCE = 1e-4f;

using Polygon = std::vector<Vertex>;

Vec3 InSpace(View view, Vec2 point) {
    switch (view) {
    case View::Side: return {0, point.y, point.x};
    case View::Top: return {point.x, 0, point.y};
    default: return {point, 0};
    }
}

float HeightAbove(Vec4 plane, const Vertex& vertex) {
    return glm::dot(plane, Vec4(vertex.position, 1));
}

// The part of a convex polygon below the plane.
Polygon Clipped(const Polygon& polygon, Vec4 plane) {
    Polygon kept;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vertex& from = polygon[i];
        const Vertex& to = polygon[(i + 1) % polygon.size()];
        const float start = HeightAbove(plane, from), end = HeightAbove(plane, to);
        if (start <= 0)
            kept.push_back(from);
        // Holds only when the edge truly crosses, so a corner that lies on the plane is not added
        // twice. With heights 1 and -3 the new vertex sits at t = 0.25.
        if (start * end < 0) {
            const float t = start / (start - end);
            kept.push_back({Lerp(from.position, to.position, t),
                            Normalized(Lerp(from.normal, to.normal, t)), from.uv, from.color});
        }
    }
    return kept;
}

// Fans out from the first corner, which fits convex polygons only: four corners give 0-1-2 and
// 0-2-3. Fewer than three add no triangle.
void AddPolygon(MeshData& mesh, const Polygon& polygon) {
    const auto first = uint32_t(mesh.vertices.size());
    mesh.vertices.insert(mesh.vertices.end(), polygon.begin(), polygon.end());
    for (uint32_t i = 2; i < polygon.size(); ++i)
        mesh.AddTriangle(first, first + i - 1, first + i);
}

} // namespace

Vec3 TowardViewer(View view) {
    constexpr Vec3 DIRECTIONS[] = {{0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {0, 1, 0}};
    return DIRECTIONS[size_t(view)];
}

Outline BoxOutline(Vec2 min, Vec2 max) {
    return {min, {max.x, min.y}, max, {min.x, max.y}};
}

Outline DiscOutline(Vec2 center, float radius, int sides) {
    Outline outline;
    for (int i = 0; i < sides; ++i) {
        const float angle = 2 * PI * float(i) / float(sides);
        outline.push_back(center + radius * Vec2(std::cos(angle), std::sin(angle)));
    }
    return outline;
}

Outline RoundCorners(const Outline& outline, float radius) {
    if (radius <= 0)
        return outline;
    const int steps = radius > 0.05f ? 3 : radius > 0.02f ? 2 : 1;
    Outline rounded;
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vec2 corner = outline[i];
        const auto toward = [&](size_t neighbour) {
            const Vec2 other = outline[neighbour % outline.size()];
            // Stops at 0.45 of a side, so that the curves of two neighbouring corners cannot meet:
            // a side of 0.1 with radius 0.05 is used up to 0.045.
            return Lerp(corner, other, std::min(radius / glm::distance(corner, other), 0.45f));
        };
        const Vec2 entry = toward(i + outline.size() - 1), exit = toward(i + 1);
        for (int step = 0; step <= steps; ++step) {
            const float t = float(step) / float(steps);
            // A quadratic curve from entry to exit that is drawn toward the corner without
            // reaching it.
            rounded.push_back(Lerp(Lerp(entry, corner, t), Lerp(corner, exit, t), t));
        }
    }
    return rounded;
}

Stencil::Stencil(View view, const Outline& outline, float from) {
    const Vec3 toward = TowardViewer(view);
    // Below this plane is whatever lies at least `from` along the direction to the viewer; there
    // is no limit on the viewer's side.
    _planes.emplace_back(-toward, from);
    Vec2 center;
    for (const Vec2& point : outline)
        center += point / float(outline.size());
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vec3 start = InSpace(view, outline[i]);
        const Vec3 end = InSpace(view, outline[(i + 1) % outline.size()]);
        Vec3 out = Normalized(glm::cross(end - start, toward));
        // Turning each normal away from the centre lets outlines run round either way.
        if (glm::dot(out, start - InSpace(view, center)) < 0)
            out = -out;
        _planes.emplace_back(out, -glm::dot(out, start));
    }
}

// Lowers the height of all points by the margin, which moves each plane outward by as much, the
// depth plane included.
Stencil Stencil::Grown(float margin) const {
    Stencil grown = *this;
    for (Vec4& plane : grown._planes)
        plane.w -= margin;
    return grown;
}

void Stencil::Split(const MeshData& mesh, MeshData& inside, MeshData* outside) const {
    // Copying all vertices lets untouched triangles keep their indices. Those no longer used stay
    // until the mesh is welded.
    if (outside)
        outside->vertices = mesh.vertices;
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        const uint32_t* index = &mesh.indices[i];
        const Vertex &a = mesh.vertices[index[0]], &b = mesh.vertices[index[1]],
                     &c = mesh.vertices[index[2]];
        // A triangle wholly beyond one plane cannot touch the inside, so it is passed on uncut.
        const bool isClear = std::ranges::any_of(_planes, [&](Vec4 plane) {
            return HeightAbove(plane, a) >= 0 && HeightAbove(plane, b) >= 0 &&
                   HeightAbove(plane, c) >= 0;
        });
        if (isClear) {
            if (outside)
                outside->AddTriangle(index[0], index[1], index[2]);
            continue;
        }
        Polygon rest{a, b, c};
        // Each plane slices off what lies above it and passes the rest to the next, so the outside
        // pieces do not overlap. What is left after the last plane is inside; it may be empty and
        // then adds nothing.
        for (const Vec4& plane : _planes) {
            if (outside)
                AddPolygon(*outside, Clipped(rest, -plane));
            rest = Clipped(rest, plane);
        }
        AddPolygon(inside, rest);
    }
}

MeshData Stencil::Copy(const MeshData& mesh) const {
    MeshData inside;
    Split(mesh, inside, nullptr);
    return Welded(inside);
}

MeshData Stencil::CutOut(MeshData& mesh) const {
    MeshData inside, outside;
    Split(mesh, inside, &outside);
    mesh = std::move(outside);
    return Welded(inside);
}

// Merges vertices that share place and colour and whose normals differ by less than about 25
// degrees, so sharp edges and colour borders survive. Vertices that no triangle uses are dropped.
MeshData Welded(const MeshData& mesh) {
    constexpr uint32_t UNSEEN = UINT32_MAX;
    // Vertices are looked up by how far they lie along one slanted line, where few fall together.
    constexpr Vec3 SLANT{0.5377f, 0.3141f, 0.7823f};
    MeshData welded;
    std::multimap<float, uint32_t> byDistance;
    const auto findOrAdd = [&](const Vertex& vertex) {
        const float distance = glm::dot(vertex.position, SLANT);
        // Two points are never further apart along the slant, whose length is just under 1, than
        // they are in space, so this narrow range misses no match.
        for (auto near = byDistance.lower_bound(distance - TOLERANCE);
             near != byDistance.end() && near->first <= distance + TOLERANCE; ++near) {
            const Vertex& other = welded.vertices[near->second];
            if (glm::distance(vertex.position, other.position) < TOLERANCE &&
                glm::dot(vertex.normal, other.normal) > 0.9f && vertex.color == other.color)
                return near->second;
        }
        return byDistance.emplace(distance, welded.AddVertex(vertex))->second;
    };
    std::vector<uint32_t> renumbered(mesh.vertices.size(), UNSEEN);
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        uint32_t corners[3];
        for (size_t k = 0; k < 3; ++k) {
            uint32_t& index = renumbered[mesh.indices[i + k]];
            if (index == UNSEEN)
                index = findOrAdd(mesh.vertices[mesh.indices[i + k]]);
            corners[k] = index;
        }
        // Merging can collapse a sliver onto an edge or a point; such triangles are dropped.
        if (corners[0] != corners[1] && corners[1] != corners[2] && corners[2] != corners[0])
            welded.AddTriangle(corners[0], corners[1], corners[2]);
    }
    return welded;
}

MeshData Moved(MeshData piece, const Move& move) {
    for (Vertex& vertex : piece.vertices)
        vertex.position = move(vertex);
    return piece;
}

// Returns the moved piece and the walls that join it to the old rim, but not the piece itself, so
// the result is open on that side. The piece must be welded, or its inner edges would count as rim
// and get walls as well.
MeshData Extruded(const MeshData& piece, const Move& move) {
    // An edge inside the piece is walked once in each direction.
    std::set<std::pair<uint32_t, uint32_t>> rim;
    for (size_t i = 0; i < piece.indices.size(); ++i) {
        const uint32_t from = piece.indices[i], to = piece.indices[i % 3 == 2 ? i - 2 : i + 1];
        if (!rim.erase({to, from}))
            rim.emplace(from, to);
    }
    MeshData solid = Moved(piece, move);
    for (const auto& [from, to] : rim) {
        Polygon wall{piece.vertices[from], piece.vertices[to], solid.vertices[to],
                     solid.vertices[from]};
        // The cross product of the diagonals gives a normal even when one edge of the wall has
        // shrunk to a point.
        const Vec3 area =
            glm::cross(wall[2].position - wall[0].position, wall[3].position - wall[1].position);
        // A rim that did not move has no wall, and normalizing its zero area would give no valid
        // normal.
        if (glm::length(area) < TOLERANCE * TOLERANCE)
            continue;
        for (Vertex& vertex : wall)
            vertex.normal = glm::normalize(area);
        AddPolygon(solid, wall);
    }
    return solid;
}

MeshData InsideOut(MeshData mesh) {
    // Reversing the whole list flips the winding of each triangle, and the triples stay together
    // as the count is a multiple of three.
    std::ranges::reverse(mesh.indices);
    for (Vertex& vertex : mesh.vertices)
        vertex.normal = -vertex.normal;
    return mesh;
}
