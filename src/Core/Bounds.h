// An axis-aligned box. A default one is empty and takes the shape of the first thing it encloses.
#pragma once

#include "Core/Math.h"

#include <limits>

struct Bounds {
    Vec3 min{std::numeric_limits<float>::max()};
    Vec3 max{std::numeric_limits<float>::lowest()};

    static Bounds Around(Vec3 center, Vec3 size) {
        return {center - size * 0.5f, center + size * 0.5f};
    }

    bool IsEmpty() const { return min.x > max.x; }
    Vec3 Center() const { return IsEmpty() ? Vec3(0) : (min + max) * 0.5f; }
    Vec3 Size() const { return IsEmpty() ? Vec3(0) : max - min; }
    Vec3 Extents() const { return Size() * 0.5f; }

    void Enclose(Vec3 point) { Enclose(Bounds{point, point}); }
    void Enclose(const Bounds& other) {
        min = glm::min(min, other.min);
        max = glm::max(max, other.max);
    }

    // Faces count as inside.
    bool Contains(Vec3 point) const { return Intersects({point, point}); }
    bool Intersects(const Bounds& other) const {
        return glm::all(glm::lessThanEqual(min, other.max)) &&
               glm::all(glm::lessThanEqual(other.min, max));
    }
    float SqrDistance(Vec3 point) const {
        return SqrLength(point - glm::min(glm::max(point, min), max));
    }

    // The smallest box that holds this one after the transform.
    Bounds Transformed(const Mat4& m) const {
        if (IsEmpty())
            return {};
        const Mat3 reach(glm::abs(Vec3(m[0])), glm::abs(Vec3(m[1])), glm::abs(Vec3(m[2])));
        return Around(Vec3(m * Vec4(Center(), 1)), reach * Size());
    }
};
