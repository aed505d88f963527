/*
 * Pins the hashes and the integer conversion of map data to exact values, so that a change in
 * either shows up as a changed number.
 */
#include "Map/File/MapData.h"

#include <gtest/gtest.h>

using namespace MapConstructor;

namespace {

const ElementData CHECKPOINT{142, {1000, 2000, 3000}, {0, 45000, 0}};

TEST(MapData, HashesAsStoredMapsDo) {
    EXPECT_EQ(FixedStringHash(""), 371857150);
    EXPECT_EQ(FixedStringHash("abc"), 1099313834);
    EXPECT_EQ(FixedStringHash("1.4"), 1623556343);
    // Hashing stops at the zero character, although the view is five characters long.
    EXPECT_EQ(FixedStringHash(std::string_view("abc\0d", 5)), 1099313834);
    EXPECT_EQ(CHECKPOINT.GetHashCode(), -1765652870);
    EXPECT_EQ(MapData::HashFrom("1.4", "", "", {}), 1623556734);
    EXPECT_EQ(MapData::HashFrom("1.4", "abc", "", {CHECKPOINT}), 1911781918);
}

TEST(MapData, OnlyTheFullHashCoversTheCameraAndNeitherTellsTheZerosApart) {
    const MapData map{.createdVersion = "1.4", .elements = {CHECKPOINT}};
    MapData moved = map, negated = map;
    moved.camPos.y = 1;
    // Negative zero equals zero but has other bits, so hashing the raw bits would tell these two
    // maps apart.
    negated.camPos = {-0.0f, 0, -0.0f};
    EXPECT_EQ(moved.GetHash(), map.GetHash());
    EXPECT_NE(moved.GetFullHash(), map.GetFullHash());
    EXPECT_EQ(negated.GetFullHash(), map.GetFullHash());
}

TEST(MapData, TruncatesAndSaturatesPositions) {
    // Positions become thousandths, cut towards zero: 1.2349 gives 1234.
    EXPECT_EQ(ElementData::VectorToVectorInt({-0.0005f, 1.2349f, NAN}), glm::ivec3(0, 1234, 0));
    // 3e6 * 1000 exceeds the 32-bit range, where a plain conversion would be undefined.
    EXPECT_EQ(ElementData::VectorToVectorInt({3e6f, -3e6f, INFINITY}),
              glm::ivec3(INT32_MAX, INT32_MIN, INT32_MAX));
}

} // namespace
