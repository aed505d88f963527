/*
 * Builds triangle lists from mesh data, each with a Bullet search tree, and answers box and ray
 * searches with facets at the size of the collider that asks. The stored points and tree are
 * unscaled, so colliders of any scale can share them: a search is divided by the scale on its way
 * in, and the facets are multiplied by it on their way out. The searches only narrow down the
 * candidates; Intersect decides on a true hit. A box can also be put in the tree's own integer
 * steps, to filter facets already gathered as a fresh search would.
 */
#include "Engine/Physics/Internal/Geometry.h"

#include <LinearMath/btConvexHullComputer.h>

#include <map>

namespace {

// Vertex normals that lean further from their facet than this round off an edge for the eye; a
// wheel must not believe them.
constexpr float MIN_SMOOTH_NORMAL_DOT = 0.95f;
// Neighbouring facets overlap by this share, so that no ray slips between them.
constexpr float EDGE_OVERLAP = 1e-5f;
// Below this count the tree is built by whoever first calls Tree, on the caller's own thread.
constexpr size_t TRIANGLES_WORTH_A_THREAD = 500;
// Far more than rounding can move a point that a ray finds on a facet: metres, and a share of its
// size.
constexpr float BOX_SLACK = 0.01f;
constexpr float BOX_SLACK_SHARE = 1e-4f;

class SharedGeometry {
public:
    Geometry::Ptr Get(const MeshPtr& mesh, Geometry::Ptr (*build)(const MeshData&)) {
        // The address alone proves nothing, since a new mesh may be given that of a dead one. The
        // expired pointer gives such an entry away, and the version one whose mesh has changed.
        if (const auto known = _entries.find(mesh.get()); known != _entries.end() &&
                                                          !known->second.mesh.expired() &&
                                                          known->second.version == mesh->Version())
            return known->second.geometry;
        // Dead entries are swept out on a miss only, so a lookup that succeeds costs no walk
        // through the map.
        std::erase_if(_entries, [](const auto& entry) { return entry.second.mesh.expired(); });
        // A null result is kept as well, so a mesh with nothing to collide with is not built again
        // until its version changes. Whoever still holds the replaced geometry keeps it alive.
        return (_entries[mesh.get()] = {mesh, mesh->Version(), build(mesh->Data())}).geometry;
    }

private:
    struct Entry {
        std::weak_ptr<Mesh> mesh;
        uint64_t version = 0;
        Geometry::Ptr geometry;
    };

    std::map<const Mesh*, Entry> _entries;
};

Geometry::Ptr BuildTriangles(const MeshData& data) {
    if (data.indices.size() < 3)
        return nullptr;
    std::vector<Vec3> points, normals;
    for (const Vertex& vertex : data.vertices) {
        points.push_back(vertex.position);
        normals.push_back(vertex.normal);
    }
    return std::make_shared<Geometry>(std::move(points), std::move(normals), data.indices);
}

Geometry::Ptr BuildHull(const MeshData& data) {
    if (data.vertices.empty())
        return nullptr;
    btConvexHullComputer hull;
    // The stride steps over the rest of each vertex, so that only positions are read. The two
    // zeros leave the hull unshrunk.
    hull.compute(&data.vertices[0].position.x, sizeof(Vertex), int(data.vertices.size()), 0, 0);

    std::vector<Vec3> points;
    // Points are copied from the mesh rather than from the hull's output, which keeps their exact
    // coordinates. Their order is the hull's, to which the corner indices below refer.
    for (int i = 0; i < hull.vertices.size(); ++i)
        points.push_back(data.vertices[size_t(hull.original_vertex_index[i])].position);
    std::vector<uint32_t> indices;
    for (int face = 0; face < hull.faces.size(); ++face) {
        const auto* first = &hull.edges[hull.faces[face]];
        const int apex = first->getSourceVertex();
        // Cuts each face into a fan around its first corner. A face with corners 0, 1, 2, 3 gives
        // (0, 1, 2) and (0, 2, 3); the edge from 3 leads back to 0 and ends the loop.
        for (const auto* edge = first->getNextEdgeOfFace(); edge->getTargetVertex() != apex;
             edge = edge->getNextEdgeOfFace())
            for (const int corner : {apex, edge->getSourceVertex(), edge->getTargetVertex()})
                indices.push_back(uint32_t(corner));
    }
    if (indices.empty())
        return nullptr;
    return std::make_shared<Geometry>(std::move(points), std::vector<Vec3>(), std::move(indices));
}

struct FacetCollector final : btNodeOverlapCallback {
    FacetCollector(const Geometry& geometry, Vec3 scale, std::vector<Facet>& found)
        : geometry(geometry), scale(scale), found(found) {}

    void processNode(int, int index) override { found.push_back(geometry.FacetAt(index, scale)); }

    const Geometry& geometry;
    Vec3 scale;
    std::vector<Facet>& found;
};

} // namespace

// The normal's length is in both approach and height and cancels when they are divided. With edges
// (1,0,0) and (0,1,0) at the origin, a ray from (0.25, 0.25, 2) straight down has approach 1 and
// height 2, so it hits at distance 2 with weights (0.25, 0.25).
std::optional<Facet::Hit> Facet::Intersect(const Ray& ray, float maxDistance) const {
    const float approach = -glm::dot(ray.direction, normal);
    const Vec3 offset = ray.origin - corner;
    const float height = glm::dot(offset, normal);
    // Turns away rays from behind or along the plane, and facets without area, before anything is
    // divided by approach. A ray that starts on the plane may still hit, at distance 0.
    if (approach <= 0 || height < 0 || height > maxDistance * approach)
        return std::nullopt;
    const Vec3 side = glm::cross(offset, ray.direction);
    const Vec2 weights = Vec2(glm::dot(edge2, side), -glm::dot(edge1, side)) / approach;
    if (weights.x < -EDGE_OVERLAP || weights.y < -EDGE_OVERLAP ||
        weights.x + weights.y > 1 + EDGE_OVERLAP)
        return std::nullopt;
    return Hit{height / approach, weights};
}

Bounds Facet::Box() const {
    Bounds box{corner, corner};
    box.Enclose(corner + edge1);
    box.Enclose(corner + edge2);
    const Vec3 size = box.Size();
    // A facet 50 m across gets 0.01 + 0.005 = 0.015 m on every side, so even a flat one has a box
    // with some thickness.
    return Inflated(box, BOX_SLACK + BOX_SLACK_SHARE * std::max({size.x, size.y, size.z}));
}

// Has a cache apart from OfHull's, as both use the mesh as their key and one mesh may need both
// geometries.
Geometry::Ptr Geometry::OfTriangles(const MeshPtr& mesh) {
    static SharedGeometry shared;
    return shared.Get(mesh, BuildTriangles);
}

Geometry::Ptr Geometry::OfHull(const MeshPtr& mesh) {
    static SharedGeometry shared;
    return shared.Get(mesh, BuildHull);
}

Geometry::Ptr Geometry::UnitCube() {
    static const Ptr CUBE = [] {
        MeshData corners;
        // The bits of i choose the corner: 5 gives (1, 0, 1), hence (0.5, -0.5, 0.5).
        for (int i = 0; i < 8; ++i)
            corners.AddVertex({.position = Vec3(i & 1, i >> 1 & 1, i >> 2) - 0.5f});
        return BuildHull(corners);
    }();
    return CUBE;
}

// The array points into the vectors of this object and the tree reads through it, so neither
// vector may change afterwards and the object must stay where it was made. The last argument asks
// for a quantized tree, on which QueryFor and Filter depend.
Geometry::Geometry(std::vector<Vec3> points, std::vector<Vec3> normals,
                   std::vector<uint32_t> indices)
    : _points(std::move(points)), _normals(std::move(normals)), _indices(std::move(indices)),
      _array(int(_indices.size() / 3), reinterpret_cast<int*>(_indices.data()),
             3 * sizeof(uint32_t), int(_points.size()), &_points[0].x, sizeof(Vec3)),
      _growingTree(
          std::async(_indices.size() / 3 < TRIANGLES_WORTH_A_THREAD ? std::launch::deferred
                                                                    : std::launch::async,
                     [this] { return std::make_unique<btBvhTriangleMeshShape>(&_array, true); })) {}

btBvhTriangleMeshShape& Geometry::Tree() const {
    // A future gives up its result only once, so the tree is moved out and kept.
    if (!_tree)
        _tree = _growingTree.get();
    return *_tree;
}

// A larger query meets every leaf that a smaller one inside it meets, so facets gathered for the
// larger suffice to answer the smaller by Filter.
bool Geometry::Query::Contains(const Query& other) const {
    for (size_t axis = 0; axis < 3; ++axis)
        if (other.min[axis] < min[axis] || other.max[axis] > max[axis])
            return false;
    return true;
}

Geometry::Query Geometry::QueryFor(const Bounds& box, Vec3 scale) const {
    // A negative scale swaps the ends of an axis: 1 to 4 at scale -2 becomes -0.5 to -2. Hence the
    // min and max below.
    const Vec3 a = box.min / scale, b = box.max / scale;
    const btOptimizedBvh& tree = *Tree().getOptimizedBvh();
    Query query;
    tree.quantizeWithClamp(query.min.data(), ToBullet(glm::min(a, b)), 0);
    tree.quantizeWithClamp(query.max.data(), ToBullet(glm::max(a, b)), 1);
    return query;
}

void Geometry::FindFacets(const Bounds& box, Vec3 scale, std::vector<Facet>& found) const {
    const Vec3 a = box.min / scale, b = box.max / scale;
    FacetCollector collector(*this, scale, found);
    Tree().getOptimizedBvh()->reportAabbOverlappingNodex(&collector, ToBullet(glm::min(a, b)),
                                                         ToBullet(glm::max(a, b)));
}

// The tree reports a facet when its leaf meets the query, and each node holds its children.
void Geometry::Filter(std::span<const Facet> facets, const Query& query,
                      std::vector<Facet>& found) const {
    if (_leafBoxes.empty()) {
        QuantizedNodeArray& nodes = Tree().getOptimizedBvh()->getQuantizedNodeArray();
        _leafBoxes.resize(_indices.size() / 3);
        // The root spans every node in use; the array may hold spare ones beyond.
        const int used = nodes.size() == 0       ? 0
                         : nodes[0].isLeafNode() ? 1
                                                 : nodes[0].getEscapeIndex();
        // An inner node's escape index is the size of its subtree, so the root's counts them all:
        // 3 for two triangles. A leaf keeps its triangle index in the same field, which is why a
        // lone leaf is told apart above.
        for (int i = 0; i < used; ++i)
            if (const btQuantizedBvhNode& node = nodes[i]; node.isLeafNode())
                for (size_t axis = 0; axis < 3; ++axis) {
                    Query& leaf = _leafBoxes.at(size_t(node.getTriangleIndex()));
                    leaf.min[axis] = node.m_quantizedAabbMin[axis];
                    leaf.max[axis] = node.m_quantizedAabbMax[axis];
                }
    }
    for (const Facet& facet : facets) {
        const Query& leaf = _leafBoxes[size_t(facet.index)];
        if (testQuantizedAabbAgainstQuantizedAabb(query.min.data(), query.max.data(),
                                                  leaf.min.data(), leaf.max.data()))
            found.push_back(facet);
    }
}

void Geometry::FindFacets(const Ray& ray, float maxDistance, Vec3 scale,
                          std::vector<Facet>& found) const {
    FacetCollector collector(*this, scale, found);
    // A box's few facets are quicker to try than its tree, which a flat box would also defeat.
    if (this == UnitCube().get()) {
        for (int i = 0; i < int(_indices.size() / 3); ++i)
            collector.processNode(0, i);
        return;
    }
    // Both ends are scaled, not the direction, because an uneven scale changes the ray's direction
    // and its length.
    Tree().getOptimizedBvh()->reportRayOverlappingNodex(&collector, ToBullet(ray.origin / scale),
                                                        ToBullet(ray.At(maxDistance) / scale));
}

// A mirroring scale would turn the facet inside out.
std::array<uint32_t, 3> Geometry::Corners(int index, Vec3 scale) const {
    const uint32_t* at = &_indices[3 * size_t(index)];
    // One or three negative axes mirror the facet; two only turn it, and their product is
    // positive.
    if (scale.x * scale.y * scale.z < 0)
        return {at[0], at[2], at[1]};
    return {at[0], at[1], at[2]};
}

Facet Geometry::FacetAt(int index, Vec3 scale) const {
    const auto [a, b, c] = Corners(index, scale);
    // The normal is made from the scaled edges, so it stays at right angles to the facet under an
    // uneven scale.
    const Vec3 edge1 = (_points[b] - _points[a]) * scale;
    const Vec3 edge2 = (_points[c] - _points[a]) * scale;
    return {_points[a] * scale, edge1, edge2, glm::cross(edge1, edge2), index};
}

Vec3 Geometry::SmoothNormal(const Facet& facet, Vec2 weights, Vec3 scale) const {
    const Vec3 flat = glm::normalize(facet.normal);
    if (_normals.empty())
        return flat;
    const auto [a, b, c] = Corners(facet.index, scale);
    // The weights belong to the corners as Corners orders them, so the scale must be the one the
    // facet was made with.
    const Vec3 blend = _normals[a] * (1 - weights.x - weights.y) + _normals[b] * weights.x +
                       _normals[c] * weights.y;
    // Normals scale inversely. At scale (2, 1, 1) a slope along (1, -1, 0) becomes (2, -1, 0), and
    // its normal (1, 1, 0) must become (0.5, 1, 0) to stay perpendicular.
    const Vec3 smooth = Normalized(blend / scale);
    // The limit allows a lean of about 18 degrees.
    return glm::dot(smooth, flat) >= MIN_SMOOTH_NORMAL_DOT ? smooth : flat;
}
