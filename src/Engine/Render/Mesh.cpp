/*
 * Builds, transforms and queries triangle lists, and wraps them in a Mesh whose bounds and version
 * follow its data. Every three indices make one triangle, and loops that stop at i + 2 < size
 * leave out an incomplete one at the end. Both raycasts run the same triangle test, which narrows
 * a running nearest hit. The shorter list that one of them takes can come from TrianglesWithin,
 * since both name a triangle by the position of its first index.
 */
#include "Engine/Render/Mesh.h"

#include <bit>

uint32_t MeshData::AddVertex(const Vertex& vertex) {
    vertices.push_back(vertex);
    return uint32_t(vertices.size() - 1);
}

void MeshData::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    for (const uint32_t corner : {a, b, c})
        indices.push_back(corner);
}

// Splits the quad along its a-c diagonal, so the corners must go round its edge in order for both
// halves to face the same way.
void MeshData::AddQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    indices.insert(indices.end(), {a, b, c, a, c, d});
}

void MeshData::Append(const MeshData& other, const Mat4& transform) {
    // In powers of two, so that many small appends stay cheap too.
    vertices.reserve(std::bit_ceil(vertices.size() + other.vertices.size()));
    indices.reserve(std::bit_ceil(indices.size() + other.indices.size()));
    // Taken before any vertex is added: the other mesh's indices count from 0 and are shifted by
    // this much.
    const auto first = uint32_t(vertices.size());
    // The inverse transpose keeps normals perpendicular when the scale is uneven. Scaling x by 2
    // turns the slope (1, -1, 0) into (2, -1, 0) and its normal (1, 1, 0) into (0.5, 1, 0), whose
    // dot product is still 0.
    const Mat3 normalTransform = glm::transpose(glm::inverse(Mat3(transform)));
    for (Vertex vertex : other.vertices) {
        vertex.position = Vec3(transform * Vec4(vertex.position, 1));
        vertex.normal = Normalized(normalTransform * vertex.normal);
        vertices.push_back(vertex);
    }
    // Used as 0 or 1 in the index sums below: 1 swaps the last two corners, which undoes the flip
    // in winding that a mirroring transform causes.
    const size_t mirrored = glm::determinant(Mat3(transform)) < 0;
    for (size_t i = 0; i + 2 < other.indices.size(); i += 3)
        AddTriangle(first + other.indices[i], first + other.indices[i + 1 + mirrored],
                    first + other.indices[i + 2 - mirrored]);
}

void MeshData::RecalculateNormals() {
    std::vector<Vec3> sums(vertices.size());
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vec3 corner = vertices[indices[i]].position;
        // Left unnormalized: its length is twice the triangle's area, which is what weights the
        // sums.
        const Vec3 face = glm::cross(vertices[indices[i + 1]].position - corner,
                                     vertices[indices[i + 2]].position - corner);
        for (size_t k = i; k < i + 3; ++k)
            sums[indices[k]] += face;
    }
    // A vertex that no triangle uses, or whose faces cancel out, has a zero sum and keeps its old
    // normal, as a zero vector cannot be normalized.
    for (size_t i = 0; i < vertices.size(); ++i)
        if (SqrLength(sums[i]) > 0)
            vertices[i].normal = glm::normalize(sums[i]);
}

Bounds MeshData::CalculateBounds() const {
    Bounds bounds;
    for (const Vertex& vertex : vertices)
        bounds.Enclose(vertex.position);
    return bounds;
}

namespace {

void RaycastTriangle(const MeshData& mesh, const Ray& ray, float maxDistance, size_t i,
                     std::optional<MeshHit>& nearest) {
    const Vec3 a = mesh.vertices[mesh.indices[i]].position;
    const Vec3 ab = mesh.vertices[mesh.indices[i + 1]].position - a;
    const Vec3 ac = mesh.vertices[mesh.indices[i + 2]].position - a;
    const Vec3 p = glm::cross(ray.direction, ac);
    // Positive for a front that the ray meets head on.
    const float facing = glm::dot(ab, p);
    // Besides backs, this drops edge-on and zero-area triangles, so the divisions below never
    // divide by zero.
    if (facing <= 0)
        return;
    const Vec3 s = ray.origin - a;
    // u and v are the weights of the second and third corners, and the first gets the rest. The
    // distance counts in lengths of ray.direction, so it is in world units only for a unit
    // direction.
    const float u = glm::dot(s, p) / facing;
    const Vec3 q = glm::cross(s, ab);
    const float v = glm::dot(ray.direction, q) / facing;
    const float distance = glm::dot(ac, q) / facing;
    if (u >= 0 && v >= 0 && u + v <= 1 && distance >= 0 && distance <= maxDistance &&
        (!nearest || distance < nearest->distance))
        nearest = MeshHit{distance, i, {1 - u - v, u, v}};
}

// A mesh is built a vertex at a time, and its arrays grow by doubling: what it has left over would
// otherwise stay with it for as long as it lives: a fifth of what a race holds of its meshes.
void Trim(MeshData& data) {
    data.vertices.shrink_to_fit();
    data.indices.shrink_to_fit();
}

} // namespace

std::optional<MeshHit> MeshData::Raycast(const Ray& ray, float maxDistance) const {
    std::optional<MeshHit> nearest;
    for (size_t i = 0; i + 2 < indices.size(); i += 3)
        RaycastTriangle(*this, ray, maxDistance, i, nearest);
    return nearest;
}

std::optional<MeshHit> MeshData::Raycast(const Ray& ray, float maxDistance,
                                         std::span<const size_t> triangles) const {
    std::optional<MeshHit> nearest;
    for (const size_t i : triangles)
        if (i + 2 < indices.size())
            RaycastTriangle(*this, ray, maxDistance, i, nearest);
    return nearest;
}

std::vector<size_t> MeshData::TrianglesWithin(const Bounds& box) const {
    std::vector<size_t> found;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        Bounds corners;
        for (size_t corner = 0; corner < 3; ++corner)
            corners.Enclose(vertices[indices[i + corner]].position);
        // Compares boxes, not the triangle itself, so a slanted triangle may be listed although it
        // misses the box.
        if (corners.Intersects(box))
            found.push_back(i);
    }
    return found;
}

// The bounds are computed from _data, which is declared first and therefore already filled.
Mesh::Mesh(MeshData data) : _data(std::move(data)), _bounds(_data.CalculateBounds()) {
    Trim(_data);
}

void Mesh::SetData(MeshData data) {
    _data = std::move(data);
    Trim(_data);
    _bounds = _data.CalculateBounds();
    // Lets holders of something derived from the old data, such as a renderer's world bounds,
    // notice that it is stale.
    ++_version;
}
