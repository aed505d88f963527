#include "Race/Car/CarNickname.h"

#include <gtest/gtest.h>

namespace {

NamePlace At(float left, float distance) {
    return {{{left, 100}, {left + 80, 120}}, distance};
}

TEST(CarNickname, AFarNameGivesWayToANearerOneThatItWouldCover) {
    const NamePlace near = At(100, 20), far = At(150, 60), apart = At(300, 60);
    const NamePlace names[] = {near, far, apart};
    EXPECT_FALSE(IsCrowdedOut(near, names));
    EXPECT_TRUE(IsCrowdedOut(far, names));
    EXPECT_FALSE(IsCrowdedOut(apart, names));
    EXPECT_FALSE(IsCrowdedOut(At(181, 90), std::span(&near, 1)));
}

} // namespace
