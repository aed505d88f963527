/*
 * Makes simplified copies of a mesh on demand and stores them in the mesh, with separate slots for
 * pictures and shadows at each tolerance. The search runs from the coarsest tolerance allowed to
 * the finest and takes the first copy that exists or that the triangle budget still lets it make.
 * When there is none, the mesh itself is used.
 */
#include "Engine/Render/MeshDetail.h"

#include <meshoptimizer.h>

#include <array>

namespace {

constexpr std::array TOLERANCES{0.03f, 0.12f, 0.5f};
constexpr size_t FEWEST_TRIANGLES = 100;

// The simplifier sees only shape, and would wipe out a gradient painted on a flat surface.
bool HasColorGradient(const MeshData& mesh) {
    // Compares each corner with the first of its own triangle: for i = 7, i - i % 3 is 6.
    for (size_t i = 0; i < mesh.indices.size(); ++i)
        if (mesh.vertices[mesh.indices[i]].color != mesh.vertices[mesh.indices[i - i % 3]].color)
            return true;
    return false;
}

void DropUnusedVertices(MeshData& mesh) {
    mesh.vertices.resize(meshopt_optimizeVertexFetch(mesh.vertices.data(), mesh.indices.data(),
                                                     mesh.indices.size(), mesh.vertices.data(),
                                                     mesh.vertices.size(), sizeof(Vertex)));
    mesh.vertices.shrink_to_fit();
    mesh.indices.shrink_to_fit();
}

// Points vertices that differ only in normal, uv or colour at a single one, so that seams do not
// hold back the simplifier. Only the first sizeof(Vec3) bytes are compared, so position must stay
// the first field of Vertex.
void JoinSeams(MeshData& mesh) {
    meshopt_generateShadowIndexBuffer(mesh.indices.data(), mesh.indices.data(), mesh.indices.size(),
                                      mesh.vertices.data(), mesh.vertices.size(), sizeof(Vec3),
                                      sizeof(Vertex));
}

MeshData Simplified(MeshData mesh, float tolerance, MeshDetail::Use use) {
    if (use == MeshDetail::Use::Shadow)
        JoinSeams(mesh);
    else if (HasColorGradient(mesh))
        return mesh;
    DropUnusedVertices(mesh);
    const float* positions = &mesh.vertices[0].position.x;
    const float extent = meshopt_simplifyScale(positions, mesh.vertices.size(), sizeof(Vertex));
    // The simplifier takes its error relative to the mesh's extent: 0.12 on a mesh 4 units across
    // becomes 0.03. With a target of 0 indices, that error alone decides where it stops.
    mesh.indices.resize(meshopt_simplify(mesh.indices.data(), mesh.indices.data(),
                                         mesh.indices.size(), positions, mesh.vertices.size(),
                                         sizeof(Vertex), 0, tolerance / extent, 0, nullptr));
    DropUnusedVertices(mesh);
    return mesh;
}

} // namespace

const Mesh& MeshDetail::Within(const Mesh& mesh, float tolerance, Use use) {
    const size_t triangles = mesh.Data().indices.size() / 3;
    // The copies are never rebuilt, so they would go out of date on a mesh whose data changes.
    if (mesh.Version() != Mesh::FIRST_VERSION || triangles < FEWEST_TRIANGLES)
        return mesh;
    mesh.coarseVersions.resize(2 * TOLERANCES.size());
    for (int level = int(TOLERANCES.size()) - 1; level >= 0; --level) {
        if (TOLERANCES[level] > tolerance)
            continue;
        MeshPtr& coarse = mesh.coarseVersions[2 * level + (use == Use::Shadow)];
        if (!coarse && _trianglesLeft > 0) {
            // Charges the full mesh's triangles and may go below zero: with 12,000 left, a mesh of
            // 20,000 is still simplified, and then nothing more is.
            _trianglesLeft -= int64_t(triangles);
            coarse = MakeMesh(Simplified(mesh.Data(), TOLERANCES[level], use));
        }
        if (coarse)
            return *coarse;
    }
    return mesh;
}
