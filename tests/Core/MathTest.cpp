/*
 * Pins down the order and the read-back range of Euler angles.
 */
#include "Core/Math.h"

#include "Support/Near.h"

namespace {

TEST(Math, EulerAnglesApplyAboutZThenXThenYAndReadBackPositive) {
    EXPECT_TRUE(Near(FromEuler({0, 90, 0}) * Axis::FORWARD, Axis::RIGHT));
    EXPECT_TRUE(Near(FromEuler({90, 0, 0}) * Axis::FORWARD, -Axis::UP));
    EXPECT_TRUE(Near(FromEuler({90, 90, 90}) * Axis::RIGHT, Axis::RIGHT));

    // A pitch of 120 reads back as 60 with the other two turned by 180. At 90 yaw and roll share
    // an axis, so just their difference, 50 - 20 = 30, survives.
    const std::pair<Vec3, Vec3> cases[] = {
        {{10, 20, 30}, {10, 20, 30}},
        {{-10, -20, -30}, {350, 340, 330}},
        {{120, 0, 0}, {60, 180, 180}},
        {{90, 50, 20}, {90, 30, 0}},
    };
    for (const auto& [given, read] : cases)
        EXPECT_TRUE(Near(ToEuler(FromEuler(given)), read, 0.02f));
}

} // namespace
