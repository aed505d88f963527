/*
 * Builds meshes from rows of vertices that JoinGrid stitches into triangles. Boxes make one upward
 * face and turn it to six sides, round solids spin an outline through Lathe, and Surface samples a
 * function; only the caps of Prism add their triangles directly. JoinGrid runs to the end of the
 * vertex list, so a grid must be joined before anything else is added to the mesh. Faces that meet
 * at a sharp edge have separate vertices there, each with its own normal.
 */
#include "Content/Shapes/Shapes.h"

namespace Shapes {
namespace {

// Calls `face(turn, half)` for the six sides of a box: `turn` takes an upward face to that side,
// and `half` is the box's half size as that face sees it.
template <class Face>
void ForEachSide(Vec3 size, Face face) {
    for (const Vec3 out :
         {Axis::UP, -Axis::UP, Axis::RIGHT, -Axis::RIGHT, Axis::FORWARD, -Axis::FORWARD}) {
        // `along` must not be parallel to `out`, or the cross product below would be zero.
        const Vec3 along = out.y == 0 ? Axis::UP : Axis::FORWARD;
        // The columns are where the face's x, y and z go. Taking x as the cross product of the
        // other two makes this a pure rotation, so triangles keep their winding.
        const Mat3 turn(glm::cross(out, along), out, along);
        // The transpose undoes the rotation and abs drops the signs. For size (2, 4, 6), the side
        // facing along x sees a half size of (3, 1, 2).
        face(turn, glm::abs(glm::transpose(turn) * size) * 0.5f);
    }
}

// Where the grid lines of a rounded face lie along one axis.
std::vector<float> RoundedStops(float half, float radius, int steps) {
    std::vector<float> stops;
    // Stops lie at equal angles as seen from the rounded edge's centre, up to 45 degrees, where
    // the neighbouring side takes over. Half 1, radius 0.25 and one step give -1 and -0.75; the
    // second loop mirrors them to 0.75 and 1.
    for (int i = steps; i >= 0; --i)
        stops.push_back(radius - half - radius * std::tan(PI / 4 * float(i) / float(steps)));
    for (int i = steps; i >= 0; --i)
        stops.push_back(-stops[size_t(i)]);
    return stops;
}

std::vector<Vec2> Circle(Vec2 center, float radius, float fromDegrees, float toDegrees, int steps) {
    std::vector<Vec2> points;
    // Both ends are included, so a full turn repeats its first point, by which Lathe knows a
    // closed outline.
    for (int i = 0; i <= steps; ++i) {
        const float angle = Lerp(fromDegrees, toDegrees, float(i) / float(steps)) * DEG_TO_RAD;
        points.push_back(center + radius * Vec2(std::cos(angle), std::sin(angle)));
    }
    return points;
}

} // namespace

MeshData Tinted(MeshData mesh, Color color) {
    const Vec4 linear = color.Linear();
    for (Vertex& vertex : mesh.vertices)
        vertex.color = linear;
    return mesh;
}

void JoinGrid(MeshData& mesh, uint32_t first, size_t columns) {
    const auto width = uint32_t(columns);
    // Cells collapse where a row shrinks to a pole or an outline repeats a point. The limit
    // applies to the squared cross product, so to a length of 1e-7.
    const auto addUnlessFlat = [&mesh](uint32_t a, uint32_t b, uint32_t c) {
        const Vec3 corner = mesh.vertices[a].position;
        const Vec3 area =
            glm::cross(mesh.vertices[b].position - corner, mesh.vertices[c].position - corner);
        if (SqrLength(area) > 1e-14f)
            mesh.AddTriangle(a, b, c);
    };
    // A strip needs a whole row after it: 12 vertices in rows of 4 give two strips.
    for (uint32_t row = first; row + 2 * width <= mesh.vertices.size(); row += width) {
        // The last column is not joined to the first, so shapes that go round must repeat their
        // seam.
        for (uint32_t at = row; at + 1 < row + width; ++at) {
            addUnlessFlat(at, at + width, at + width + 1);
            addUnlessFlat(at, at + width + 1, at + 1);
        }
    }
}

MeshData Surface(int uSteps, int vSteps, const std::function<Vec3(float, float)>& point) {
    MeshData mesh;
    for (int row = 0; row <= vSteps; ++row) {
        for (int column = 0; column <= uSteps; ++column) {
            const Vec2 uv(float(column) / float(uSteps), float(row) / float(vSteps));
            mesh.AddVertex({.position = point(uv.x, uv.y), .uv = uv});
        }
    }
    JoinGrid(mesh, 0, size_t(uSteps) + 1);
    // Normals come from the triangles, so this has to follow JoinGrid.
    mesh.RecalculateNormals();
    return mesh;
}

MeshData Quad(Vec2 size) {
    return Surface(1, 1, [size](float u, float v) {
        return Vec3((u - 0.5f) * size.x, 0, (v - 0.5f) * size.y);
    });
}

MeshData Box(Vec3 size) {
    MeshData mesh;
    ForEachSide(size, [&mesh](const Mat3& turn, Vec3 half) {
        const auto first = uint32_t(mesh.vertices.size());
        for (const float z : {-half.z, half.z})
            for (const float x : {-half.x, half.x})
                mesh.AddVertex({turn * Vec3(x, half.y, z), turn[1], {x + half.x, z + half.z}});
        JoinGrid(mesh, first, 2);
    });
    return mesh;
}

MeshData RoundedBox(Vec3 size, float radius, int steps) {
    // A larger radius would turn the inner box of the clamp below inside out.
    radius = std::min({radius, size.x / 2, size.y / 2, size.z / 2});
    MeshData mesh;
    ForEachSide(size, [&](const Mat3& turn, Vec3 half) {
        const auto first = uint32_t(mesh.vertices.size());
        const std::vector<float> across = RoundedStops(half.x, radius, steps);
        for (const float z : RoundedStops(half.z, radius, steps)) {
            for (const float x : across) {
                const Vec3 onBox(x, half.y, z);
                // The nearest point of a box smaller by `radius` on every side; the vertex lies
                // `radius` away from it. With half sizes of 1 and radius 0.25, (-1, 1, -0.75) has
                // its core at (-0.75, 0.75, -0.75) and moves to about (-0.93, 0.93, -0.75).
                const Vec3 core = glm::clamp(onBox, radius - half, half - radius);
                const Vec3 normal = glm::normalize(onBox - core);
                mesh.AddVertex(
                    {turn * (core + normal * radius), turn * normal, {x + half.x, z + half.z}});
            }
        }
        JoinGrid(mesh, first, across.size());
    });
    return mesh;
}

MeshData Lathe(std::span<const Vec2> outline, int sides) {
    const size_t last = outline.size() - 1;
    const bool closed = glm::distance(outline.front(), outline.back()) < 1e-5f;
    MeshData mesh;
    for (size_t i = 0; i <= last; ++i) {
        // In a closed outline the last point repeats the first, so the neighbour across the joint
        // is one further in. An open end stands in for its own missing neighbour.
        const Vec2 before = outline[i > 0 ? i - 1 : closed ? last - 1 : 0];
        const Vec2 after = outline[i < last ? i + 1 : closed ? 1 : last];
        // Weighted by length, so that a long flat beside a small bevel stays flat.
        const Vec3 along = Normalized(Vec3(after - before, 0));
        // The seam is stored twice, with u at 0 and at 1, so the texture does not run backwards
        // across the last strip.
        for (int side = 0; side <= sides; ++side) {
            const float u = float(side) / float(sides);
            const Vec3 out(std::cos(2 * PI * u), 0, std::sin(2 * PI * u));
            mesh.AddVertex({out * outline[i].x + Axis::UP * outline[i].y,
                            out * along.y - Axis::UP * along.x,
                            {u, float(i) / float(last)}});
        }
    }
    JoinGrid(mesh, 0, size_t(sides) + 1);
    return mesh;
}

MeshData Cylinder(float radius, float height, int sides, float bevel) {
    const float top = height / 2;
    // With no bevel the rim points coincide in pairs, which makes the rims sharp; JoinGrid drops
    // the empty strips between them.
    const Vec2 outline[] = {{0, -top},
                            {radius - bevel, -top},
                            {radius, bevel - top},
                            {radius, top - bevel},
                            {radius - bevel, top},
                            {0, top}};
    return Lathe(outline, sides);
}

MeshData Cone(float radius, float height, int sides) {
    const float top = height / 2;
    // The first rim point takes its direction from the base and the second from the slope, so the
    // two do not blend.
    const Vec2 outline[] = {{0, -top}, {radius, -top}, {radius, -top}, {0, top}};
    return Lathe(outline, sides);
}

MeshData Sphere(float radius, int sides) {
    // Half the sides for half a turn: 24 sides give 12 steps of 15 degrees.
    return Lathe(Circle({}, radius, -90, 90, sides / 2), sides);
}

MeshData Torus(float radius, float tubeRadius, int sides, int tubeSides) {
    return Lathe(Circle({radius, 0}, tubeRadius, -180, 180, tubeSides), sides);
}

MeshData Prism(std::span<const Vec2> outline, float depth) {
    MeshData mesh;
    const auto count = uint32_t(outline.size());
    for (const float side : {-1.0f, 1.0f}) {
        const auto first = uint32_t(mesh.vertices.size());
        for (const Vec2 point : outline)
            mesh.AddVertex({Vec3(point, side * depth / 2), Axis::FORWARD * side, point});
        // A fan from the first point, hence the need for a convex outline. The comparisons with
        // `side` swap two corners, so that the caps face opposite ways.
        for (uint32_t i = 1; i + 1 < count; ++i)
            mesh.AddTriangle(first, first + i + (side > 0), first + i + (side < 0));
    }
    for (uint32_t i = 0; i < count; ++i) {
        const Vec2 from = outline[i];
        const Vec2 to = outline[(i + 1) % count];
        // The edge turned a quarter to its outer side: from (0, 0) up to (0, 1) it gives (-1, 0).
        const Vec3 normal = Normalized({from.y - to.y, to.x - from.x, 0});
        const auto first = uint32_t(mesh.vertices.size());
        for (const float z : {-depth / 2, depth / 2}) {
            mesh.AddVertex({Vec3(from, z), normal, {0, z}});
            mesh.AddVertex({Vec3(to, z), normal, {glm::distance(from, to), z}});
        }
        JoinGrid(mesh, first, 2);
    }
    return mesh;
}

} // namespace Shapes
