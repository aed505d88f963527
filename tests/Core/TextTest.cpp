/*
 * Checks text helpers on mixed scripts, broken bytes and malformed numbers.
 */
#include "Core/Text.h"

#include <gtest/gtest.h>

namespace {

TEST(Text, CountsUtf16UnitsAndSortsLikeADictionary) {
    EXPECT_EQ(Text::Length("яa🚗"), 4u);
    // The car takes two units, and half of it may not remain.
    EXPECT_EQ(Text::Truncate("яa🚗", 3), "яa");
    EXPECT_EQ(Text::Repair("a\xFF"), "a\uFFFD");
    EXPECT_TRUE(Text::SortsBefore("alpha", "Beta") && Text::SortsBefore("Beta", "gamma"));
    for (const char* text : {"", "nan", "inf", "1e99", "1.5x", "+-1"})
        EXPECT_FALSE(Text::ParseFloat(text)) << text;
}

} // namespace
