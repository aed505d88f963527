// Bullet meets a mesh one lone triangle at a time, and so finds edges where the surface has none.
// This turns such contacts into what the surface as a whole would give.
#pragma once

#include "Engine/Physics/Internal/Fixture.h"

struct MeshContact {
    const Fixture& convex;
    const Fixture& mesh;
    int facet;
    bool meshIsFirst; // of the two objects that the point lies between
};

// False when the point was no real contact; Bullet then drops it.
bool MendMeshContact(btManifoldPoint& point, const btCollisionObjectWrapper& first,
                     const btCollisionObjectWrapper& second, const MeshContact& contact);
