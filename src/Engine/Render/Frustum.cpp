/*
 * Tests boxes and spheres against the six planes of a world-to-clip matrix, and rejects a shape
 * once it lies wholly behind one of them.
 */
#include "Engine/Render/Frustum.h"

Frustum::Frustum(const Mat4& worldToClip) {
    const Mat4 rows = glm::transpose(worldToClip);
    for (int i = 0; i < 6; ++i) {
        // Row i / 2 is x, y or z, and an odd i takes its upper side: i = 3 gives w - y >= 0.
        const Vec4 plane = i % 2 ? rows[3] - rows[i / 2] : rows[3] + rows[i / 2];
        // A unit normal makes the result a distance, which the sphere test compares with a radius.
        _planes[i] = plane / glm::length(Vec3(plane));
    }
}

bool Frustum::Touches(const Bounds& box) const {
    if (box.IsEmpty())
        return false;
    for (const Vec4& plane : _planes) {
        // The box's furthest corner along the normal; if even that is behind, so is the whole box.
        const Vec3 innermost(plane.x > 0 ? box.max.x : box.min.x,
                             plane.y > 0 ? box.max.y : box.min.y,
                             plane.z > 0 ? box.max.z : box.min.z);
        if (glm::dot(Vec3(plane), innermost) + plane.w < 0)
            return false;
    }
    return true;
}

bool Frustum::Touches(Vec3 center, float radius) const {
    return std::all_of(_planes.begin(), _planes.end(), [&](const Vec4& plane) {
        return glm::dot(Vec3(plane), center) + plane.w >= -radius;
    });
}
