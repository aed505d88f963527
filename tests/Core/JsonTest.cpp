/*
 * Checks that floats survive a trip through text and that reading a field is strict about types
 * and ranges.
 */
#include "Core/Json.h"

#include <gtest/gtest.h>

#include <bit>

namespace {

TEST(Json, FloatsReadBackBitForBit) {
    EXPECT_EQ(WriteJson(JsonFloat(0.1f)), "0.1");
    // Steps through the positive finite floats, subnormals included; 0x7F800000 is infinity.
    for (uint32_t bits = 1; bits < 0x7F800000; bits += 104'729) {
        const float written = std::bit_cast<float>(bits);
        float read = 0;
        ReadField(*ParseJson(WriteJson({{"v", JsonFloat(written)}})), "v", read);
        ASSERT_EQ(std::bit_cast<uint32_t>(read), bits);
    }
}

TEST(Json, RefusesHostileShapesAndWrongTypes) {
    EXPECT_FALSE(ParseJson(std::string(100'000, '[') + std::string(100'000, ']')));
    EXPECT_FALSE(ParseJson("]]"));
    // The brackets inside the string are text and must not count as nesting.
    const Json object = *ParseJson(R"({"big": 1e30, "text": "[[\"[", "huge": 1e300})");
    int32_t number = 7;
    float real = 0;
    ReadField(object, "missing", number);
    EXPECT_EQ(number, 7);
    ReadField(object, "big", number);
    // An integer too large is clamped, whereas 1e300 is refused for a float.
    EXPECT_EQ(number, INT32_MAX);
    EXPECT_THROW(ReadField(object, "text", number), JsonTypeError);
    EXPECT_THROW(ReadField(object, "huge", real), JsonTypeError);
}

} // namespace
