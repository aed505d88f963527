/*
 * Casts rays at two parallel squares and checks the distance of the hit, that backs and fronts out
 * of reach are passed over, and that the hit's triangle and weights lead back to the same point.
 */
#include "Engine/Render/Mesh.h"

#include <gtest/gtest.h>

namespace {

// Two squares of 2 m facing -z, at z = 1 and z = 3.
MeshData TwoPanes() {
    MeshData panes;
    for (const float z : {1.0f, 3.0f}) {
        // The other three corners get the indices right after this one; their order decides which
        // side is the front.
        const uint32_t first = panes.AddVertex({{-1, -1, z}});
        for (const Vec2 corner : {Vec2(-1, 1), Vec2(1, 1), Vec2(1, -1)})
            panes.AddVertex({{corner, z}});
        panes.AddQuad(first, first + 1, first + 2, first + 3);
    }
    return panes;
}

TEST(MeshTest, ARayStopsAtTheNearestFrontItMeets) {
    const MeshData panes = TwoPanes();
    struct Case {
        Ray ray;
        float maxDistance;
        std::optional<float> distance;
    };
    const Case cases[] = {
        {{{0.5f, 0.2f, 0}, Axis::FORWARD}, 10, 1},
        {{{0.5f, 0.2f, 2}, Axis::FORWARD}, 10, 1}, // from between the two
        {{{0.5f, 0.2f, 0}, Axis::FORWARD}, 0.9f, std::nullopt},
        {{{0.5f, 0.2f, 5}, -Axis::FORWARD}, 10, std::nullopt}, // backs only
        {{{1.5f, 0.2f, 0}, Axis::FORWARD}, 10, std::nullopt},
    };
    for (const Case& test : cases) {
        const std::optional<MeshHit> hit = panes.Raycast(test.ray, test.maxDistance);
        ASSERT_EQ(hit.has_value(), test.distance.has_value()) << ToString(test.ray.origin);
        if (!hit)
            continue;
        EXPECT_NEAR(hit->distance, *test.distance, 1e-5f);
        // The hit's triangle is the position of its first index, not a triangle number; the
        // weights blend the three corners into the hit point.
        Vec3 point(0);
        for (size_t i = 0; i < 3; ++i)
            point += panes.vertices[panes.indices[hit->triangle + i]].position * hit->weights[i];
        EXPECT_LT(glm::distance(point, test.ray.At(hit->distance)), 1e-5f);
    }
}

} // namespace
