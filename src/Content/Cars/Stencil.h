// Cutting into a mesh along an outline, and pulling the cut-out piece up or down: how a smooth
// shell gets its wheel arches, windows, lamps and seams.
#pragma once

#include "Engine/Render/Mesh.h"

#include <functional>

// Where an outline is seen from, and so what its two coordinates are.
enum class View {
    Front, // x, y
    Rear,  // x, y
    Side,  // z, y; from the right
    Top,   // x, z
};

// The unit vector from the mesh to the viewer.
Vec3 TowardViewer(View view);

using Outline = std::vector<Vec2>;

Outline BoxOutline(Vec2 min, Vec2 max);
Outline DiscOutline(Vec2 center, float radius, int sides);
Outline RoundCorners(const Outline& outline, float radius);

// Everything behind a convex outline that lies further than `from` toward the viewer.
class Stencil {
public:
    Stencil(View view, const Outline& outline, float from);

    // Wider by `margin` all round.
    Stencil Grown(float margin) const;

    MeshData Copy(const MeshData& mesh) const;
    // Leaves a hole.
    MeshData CutOut(MeshData& mesh) const;

private:
    void Split(const MeshData& mesh, MeshData& inside, MeshData* outside) const;

    std::vector<Vec4> _planes; // facing outward; the first is the one at `from`
};

// Joins vertices that have the same place, colour and nearly the same normal.
MeshData Welded(const MeshData& mesh);

using Move = std::function<Vec3(const Vertex&)>;

MeshData Moved(MeshData piece, const Move& move);
// The moved piece, with walls that lead back to where its edge was.
MeshData Extruded(const MeshData& piece, const Move& move);
// The same surface, facing the other way.
MeshData InsideOut(MeshData mesh);
