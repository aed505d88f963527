/*
 * Checks that unpacking refuses cut, foreign and oversized data.
 */
#include "Core/Zipper.h"

#include <gtest/gtest.h>

namespace {

TEST(Zipper, ReadsOneCompleteStreamWithinTheLimit) {
    for (const std::string& text :
         {std::string(), std::string("Трасса 🚗"), std::string(50'000, 'a')}) {
        Bytes packed = Zipper::Zip(text);
        EXPECT_FALSE(Zipper::Unzip(ByteSpan(packed).first(packed.size() - 1), SIZE_MAX));
        // Zeros after a complete stream are padding and do no harm. The limit is inclusive: a text
        // of exactly that size passes, one byte less fails.
        packed.insert(packed.end(), 9, 0);
        EXPECT_EQ(Zipper::UnzipToString(packed, text.size()), text);
    }
    EXPECT_FALSE(Zipper::Unzip(Zipper::Zip(std::string(50'000, 'a')), 49'999));
    EXPECT_FALSE(Zipper::Unzip(AsBytes("not gzip"), SIZE_MAX));
}

} // namespace
