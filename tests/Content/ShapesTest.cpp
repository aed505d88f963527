/*
 * Sums the signed tetrahedra between the origin and the triangles of a mesh, and compares the
 * total with the volume geometry gives for that shape. The round solids use up to 64 segments
 * because flat facets cut volume away, and the result must stay within one per cent.
 */
#include "Content/Shapes/Shapes.h"

#include <gtest/gtest.h>

namespace {

// The signed volume is positive, and right, only when the mesh is closed and faces outward.
TEST(Shapes, SolidsAreClosedAndFaceOutward) {
    const Vec2 wedge[] = {{0, 0}, {2, 1}, {2, 0}};
    // Scaling x by -1 reverses the winding of a triangle, so Append has to turn it back: otherwise
    // this box would measure -6 instead of 6.
    MeshData mirrored;
    mirrored.Append(Shapes::Box({1, 2, 3}), Shapes::At({5, 0, 0}, {}, {-1, 1, 1}));
    const struct {
        const char* name;
        MeshData mesh;
        float volume;
    } solids[] = {
        {"box", Shapes::Box({1, 2, 3}), 6},
        {"mirrored box", mirrored, 6},
        {"rounded box", Shapes::RoundedBox({1, 2, 3}, 0.1f, 2), 5.95f},
        {"cylinder", Shapes::Cylinder(1, 2, 64), 2 * PI},
        {"cone", Shapes::Cone(1, 3, 64), PI},
        {"sphere", Shapes::Sphere(1, 64), 4 * PI / 3},
        {"torus", Shapes::Torus(2, 0.5f, 64, 64), PI * PI},
        {"prism", Shapes::Prism(wedge, 3), 3},
    };
    for (const auto& [name, mesh, expected] : solids) {
        float volume = 0;
        for (size_t i = 0; i < mesh.indices.size(); i += 3) {
            const Vertex& a = mesh.vertices[mesh.indices[i]];
            const Vec3 face = glm::cross(mesh.vertices[mesh.indices[i + 1]].position - a.position,
                                         mesh.vertices[mesh.indices[i + 2]].position - a.position);
            volume += glm::dot(a.position, face) / 6;
            // Normals are stored apart from the winding, so a right volume alone would not prove
            // them.
            ASSERT_GT(glm::dot(face, a.normal), 0) << name;
        }
        EXPECT_NEAR(volume, expected, expected * 0.01f) << name;
    }
}

} // namespace
