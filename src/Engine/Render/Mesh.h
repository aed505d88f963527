// Triangles. Built on the CPU, shared between the renderers and colliders that use them, and sent
// to the graphics card when first drawn.
#pragma once

#include "Core/Bounds.h"

#include <memory>
#include <optional>
#include <span>
#include <vector>

struct Vertex {
    Vec3 position;
    Vec3 normal{0, 1, 0};
    Vec2 uv;
    // Linear. Tints the material's colour, except where a material gives it another meaning.
    Vec4 color{1};
};

// Where a ray meets a triangle.
struct MeshHit {
    float distance;
    size_t triangle; // the index of its first corner in `indices`
    Vec3 weights;    // of its three corners, which place the point on it
};

// A triangle (a, b, c) faces along cross(b - a, c - a): clockwise, seen from the front.
struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;

    // Returns the new vertex's index.
    uint32_t AddVertex(const Vertex& vertex);
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
    void AddQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
    // A mirroring transform keeps the faces outward.
    void Append(const MeshData& other, const Mat4& transform = Mat4(1));

    // Smooth across shared vertices, weighted by area.
    void RecalculateNormals();
    Bounds CalculateBounds() const;
    // The nearest front of a triangle that the ray meets; backs let it through.
    std::optional<MeshHit> Raycast(const Ray& ray, float maxDistance) const;
    // The same among these triangles alone, each named by the index of its first corner.
    std::optional<MeshHit> Raycast(const Ray& ray, float maxDistance,
                                   std::span<const size_t> triangles) const;
    // Those whose corners' box meets this one.
    std::vector<size_t> TrianglesWithin(const Bounds& box) const;
};

// What the renderer keeps beside a mesh or a texture.
struct GpuCopy {
    virtual ~GpuCopy() = default;
};

class Mesh {
public:
    static constexpr uint64_t FIRST_VERSION = 1;

    explicit Mesh(MeshData data);

    const MeshData& Data() const { return _data; }
    const Bounds& LocalBounds() const { return _bounds; }

    void SetData(MeshData data);
    // Rises with every change.
    uint64_t Version() const { return _version; }

    mutable std::unique_ptr<GpuCopy> gpuCopy;
    mutable std::vector<std::shared_ptr<Mesh>> coarseVersions; // MeshDetail's

private:
    MeshData _data;
    Bounds _bounds;
    uint64_t _version = FIRST_VERSION;
};

using MeshPtr = std::shared_ptr<Mesh>;

inline MeshPtr MakeMesh(MeshData data) {
    return std::make_shared<Mesh>(std::move(data));
}
