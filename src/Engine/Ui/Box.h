// The plain geometry of the interface.
#pragma once

#include "Core/Math.h"

namespace Ui {

inline constexpr float UNBOUNDED = 1e6f;

// A length for each side: padding, or margins.
struct Edges {
    float left = 0, top = 0, right = 0, bottom = 0;

    constexpr Edges() = default;
    constexpr Edges(float all) : Edges(all, all) {}
    // Edges(8, 4) is 8 left and right, 4 top and bottom.
    constexpr Edges(float sides, float ends) : Edges(sides, ends, sides, ends) {}
    constexpr Edges(float left, float top, float right, float bottom)
        : left(left), top(top), right(right), bottom(bottom) {}

    // y runs upward, so the low corner takes the bottom edge.
    Vec2 Low() const { return {left, bottom}; }
    Vec2 Sum() const { return {left + right, bottom + top}; }
    bool operator==(const Edges&) const = default;
};

inline Vec2 Transform(const Mat3& matrix, Vec2 point) {
    return Vec2(matrix * Vec3(point, 1));
}

struct Box {
    Vec2 min;
    Vec2 max;

    Vec2 Size() const { return max - min; }
    Vec2 Center() const { return (min + max) * 0.5f; }
    Vec2 At(Vec2 share) const { return min + Size() * share; }
    // Negated so that a NaN corner counts as empty, as does a box of no width or height.
    bool IsEmpty() const { return !(min.x < max.x && min.y < max.y); }

    // Half-open: of two boxes side by side, only one contains a point on the shared edge.
    bool Contains(Vec2 point) const {
        return point.x >= min.x && point.x < max.x && point.y >= min.y && point.y < max.y;
    }
    bool Overlaps(const Box& other) const { return !Within(other).IsEmpty(); }
    // Boxes that lie apart give min beyond max: 0..2 within 5..8 is 5..2, which IsEmpty reports.
    Box Within(const Box& other) const {
        return {glm::max(min, other.min), glm::min(max, other.max)};
    }
    Box Grown(float margin) const { return {min - margin, max + margin}; }
    Box Moved(Vec2 offset) const { return {min + offset, max + offset}; }

    // The smallest box that holds this one after the transform.
    Box Transformed(const Mat3& matrix) const {
        const Vec2 half = Size() * 0.5f;
        // Absolute values, because each half axis reaches out both ways from the center. A 4 by 2
        // box turned a quarter has half (2, 1) and reach (1, 2), so it becomes 2 by 4.
        const Vec2 reach = glm::abs(Vec2(matrix[0])) * half.x + glm::abs(Vec2(matrix[1])) * half.y;
        const Vec2 center = Transform(matrix, Center());
        return {center - reach, center + reach};
    }

    bool operator==(const Box&) const = default;
};

} // namespace Ui
