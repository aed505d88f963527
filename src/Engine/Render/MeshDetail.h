// Coarser versions of meshes, made as they are needed and kept with the mesh. Triangles are what a
// software rasteriser's main thread pays for, and most of a course's are smaller than a pixel.
#pragma once

#include "Engine/Render/Mesh.h"

class MeshDetail {
public:
    enum class Use { Picture, Shadow }; // a shadow needs only the outline

    // The coarsest version that strays no further than `tolerance` from the mesh, in its own units.
    // A mesh that has ever been changed is left as it is.
    const Mesh& Within(const Mesh& mesh, float tolerance, Use use);

private:
    // One MeshDetail simplifies only so much, and makes do with finer versions after that. Take a
    // new one each frame, and the work is spread out.
    int64_t _trianglesLeft = 12'000;
};
