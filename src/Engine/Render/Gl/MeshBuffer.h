// Keeps meshes on the graphics card, and draws many copies of one in a call.
#pragma once

#include "Engine/Render/Gl/Gl.h"
#include "Engine/Render/Mesh.h"

#include <span>

namespace Gl {

// The top three rows of a copy's transform.
using Placement = glm::mat3x4;

// For programs that include "mesh.glsl".
class Instances {
public:
    void Upload(std::span<const Placement> placements);
    // Of the mesh's indices, the first `indices` at most.
    void Draw(const Mesh& mesh, size_t first, size_t count,
              size_t indices = std::numeric_limits<size_t>::max()) const;

private:
    Handle _buffer{Kind::Buffer};
};

} // namespace Gl
