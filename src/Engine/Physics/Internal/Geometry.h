// The triangles of a collider with their search tree, shared by all colliders of one mesh.
#pragma once

#include "Engine/Physics/Internal/BulletMath.h"
#include "Engine/Render/Mesh.h"

#include <array>
#include <future>
#include <optional>
#include <span>

// One triangle at the size of the collider that uses it.
struct Facet {
    Vec3 corner;
    Vec3 edge1, edge2;
    Vec3 normal; // cross(edge1, edge2), not of unit length
    int index = 0;

    struct Hit {
        float distance;
        Vec2 weights; // of the second and third corner
    };
    // From the front only.
    std::optional<Hit> Intersect(const Ray& ray, float maxDistance) const;
    // Holds every point at which Intersect can find it, with room to spare for rounding.
    Bounds Box() const;
};

class Geometry {
public:
    using Ptr = std::shared_ptr<const Geometry>;

    // Null when there is nothing to collide with.
    static Ptr OfTriangles(const MeshPtr& mesh);
    static Ptr OfHull(const MeshPtr& mesh);
    static Ptr UnitCube();

    // Without normals the facets are flat.
    Geometry(std::vector<Vec3> points, std::vector<Vec3> normals, std::vector<uint32_t> indices);

    const std::vector<Vec3>& Points() const { return _points; }
    // A large one is built on another thread, while the rest of a scene is; this waits for it.
    btBvhTriangleMeshShape& Tree() const;

    // A box as the search tree sees it: rounded outwards to the steps of the tree's grid.
    struct Query {
        std::array<unsigned short, 3> min, max;

        bool Contains(const Query& other) const;
    };
    Query QueryFor(const Bounds& box, Vec3 scale) const;

    // Both append the facets that may matter. The box and the ray are in the scaled space.
    void FindFacets(const Bounds& box, Vec3 scale, std::vector<Facet>& found) const;
    // Appends those of these facets that FindFacets would find for the query, in their order.
    void Filter(std::span<const Facet> facets, const Query& query, std::vector<Facet>& found) const;
    void FindFacets(const Ray& ray, float maxDistance, Vec3 scale, std::vector<Facet>& found) const;

    Facet FacetAt(int index, Vec3 scale) const;
    Vec3 SmoothNormal(const Facet& facet, Vec2 weights, Vec3 scale) const;

private:
    std::array<uint32_t, 3> Corners(int index, Vec3 scale) const;

    std::vector<Vec3> _points;
    std::vector<Vec3> _normals;
    std::vector<uint32_t> _indices;
    btTriangleIndexVertexArray _array;
    mutable std::unique_ptr<btBvhTriangleMeshShape> _tree;
    mutable std::vector<Query> _leafBoxes; // of each facet in the tree, made when first asked
    // Last, so that the thread has ended before what it reads is destroyed.
    mutable std::future<std::unique_ptr<btBvhTriangleMeshShape>> _growingTree;
};
