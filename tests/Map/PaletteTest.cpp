/*
 * Checks the spawn point: a fixed distance ahead of the camera, then rounded on each axis to the
 * grid.
 */
#include "Map/Editor/Palette.h"

#include <gtest/gtest.h>

using MapConstructor::ElementsManager::ElementsExplorer;

namespace {

TEST(Palette, PlacesANewElementOnTheGridCornerNearestToThePointAheadOfTheCamera) {
    const Vec3 ahead = Axis::FORWARD * ElementsExplorer::SPAWN_DISTANCE;
    const struct {
        Pose camera;
        Vec3 grid, place;
    } cases[] = {
        {{{1, 2, 3}}, {}, Vec3(1, 2, 3) + ahead},
        {{Vec3(14.9f, 2.4f, -5.1f) - ahead}, {10, 5, 10}, {10, 0, -10}},
        {{Vec3(15.1f, 2.6f, 4.9f) - ahead}, {10, 5, 0}, {20, 5, 4.9f}},
        {{{10, 10, 10}, FromEuler({30, -130, 0})}, {10, 5, 10}, {0, 0, 0}},
    };
    for (const auto& [camera, grid, place] : cases) {
        const Vec3 placed = ElementsExplorer::SpawnPlace(camera, grid);
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(placed[axis], place[axis], 1e-4f) << axis;
    }
}

} // namespace
