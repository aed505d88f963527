// The space that a camera or a light sees.
#pragma once

#include "Core/Bounds.h"

#include <array>

class Frustum {
public:
    explicit Frustum(const Mat4& worldToClip);

    // Both may say yes to something just outside a corner.
    bool Touches(const Bounds& box) const;
    bool Touches(Vec3 center, float radius) const;

private:
    std::array<Vec4, 6> _planes; // unit normals, pointing inward
};
