/*
 * Compares whole texts before and after masking, and checks that Check is true just for those that
 * change.
 */
#include "App/TextFilter.h"

#include <gtest/gtest.h>

namespace {

TEST(TextFilter, MasksWholeListedWordsInAnyCase) {
    // Masking trims the ends but keeps inner spaces; a text without a match keeps both. A full
    // stop makes a different word.
    const std::pair<std::string, std::string> cases[] = {
        {"oh SHIT  no", "oh S***  no"},
        {"  shit  ", "s***"},
        {"ну Жопа", "ну Ж***"},
        {"  nice lap ", "  nice lap "},
        {"shit. cocktail", "shit. cocktail"},
        {"", ""},
    };
    for (const auto& [text, censored] : cases) {
        EXPECT_EQ(TextFilter::Censor(text), censored);
        EXPECT_EQ(TextFilter::Check(text), text != censored) << text;
    }
}

} // namespace
