// Simple solids to build things from. Each is centred on the origin; combine them with
// MeshData::Append and At().
#pragma once

#include "Core/Color.h"
#include "Engine/Render/Mesh.h"

#include <functional>
#include <span>

namespace Shapes {

// A transform for MeshData::Append.
inline Mat4 At(Vec3 position, Vec3 euler = {}, Vec3 scale = Vec3(1)) {
    return Pose{position, FromEuler(euler)}.Matrix(scale);
}

// With every vertex in this colour.
MeshData Tinted(MeshData mesh, Color color);

// Faces up; texture coordinates run 0..1 along x and z.
MeshData Quad(Vec2 size);
// Texture coordinates are in metres.
MeshData Box(Vec3 size);
// Flat faces joined by rounded edges of `radius`, each made of 2 * `steps` strips.
MeshData RoundedBox(Vec3 size, float radius, int steps = 1);

// These stand along y.
MeshData Cylinder(float radius, float height, int sides = 24, float bevel = 0);
MeshData Cone(float radius, float height, int sides = 24);
MeshData Sphere(float radius, int sides = 24);
MeshData Torus(float radius, float tubeRadius, int sides = 48, int tubeSides = 12);

// Spins an outline of (radius, height) points, listed from the bottom up, about y. Give a point
// twice for a sharp edge.
MeshData Lathe(std::span<const Vec2> outline, int sides = 24);

// A convex (x, y) outline, listed clockwise as seen along +z, given `depth` along z.
MeshData Prism(std::span<const Vec2> outline, float depth);

// A smooth sheet through point(u, v) for u and v in 0..1. It faces up when u runs along +x and v
// along +z.
MeshData Surface(int uSteps, int vSteps, const std::function<Vec3(float u, float v)>& point);

// Joins a grid of vertices that has just been added row by row, `columns` to a row, from `first`
// on. It faces up when columns run along +x and rows along +z.
void JoinGrid(MeshData& mesh, uint32_t first, size_t columns);

} // namespace Shapes
