/*
 * Follows text from markup to laid out lines and glyphs: which tags style characters, how foreign
 * text is escaped, where lines break or are cut, and what the glyph atlas and icon lookup return.
 * Only the lookup of an unknown icon is also checked through the log.
 */
#include "Core/Text.h"
#include "Engine/Ui/Label.h"
#include "Support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using namespace Ui;

// With a bar wherever a new line starts.
std::string Lines(const TextBlock& block) {
    // Letters are gathered as code points, since one may take several bytes in UTF-8. A bar
    // appears when the line number differs from that of the letter before, so the first line gets
    // none.
    std::u32string text;
    int line = 0;
    for (const TextBlock::Letter& letter : block.letters) {
        if (std::exchange(line, letter.line) != letter.line)
            text += U'|';
        text += letter.character.code;
    }
    return Text::FromCodePoints(text);
}

TEST(Markup, TagsNestAndAnythingElseIsText) {
    const auto text = Markup::Parse("<color=#FF0000>a<b><color=#00FF00>b</color>c</b></color>d");
    ASSERT_EQ(text.size(), 4u);
    EXPECT_EQ(text[1].color, Color::Hex(0x00FF00));
    EXPECT_EQ(text[2].color, Color::Hex(0xFF0000));
    EXPECT_TRUE(!text[0].bold && text[2].bold && !text[3].bold && !text[3].color);

    // Unknown tags, bad values and closing tags without an opening one stay visible as typed.
    for (const char* plain :
         {"1 < 2 > 0", "<size=99>x", "<color=nope>x", "</b></color>", "<", "<<b"})
        EXPECT_EQ(Markup::Strip(plain), plain);
}

TEST(Markup, APlayersTextCannotBreakOutOfItsEscape) {
    // One input hides a closing tag inside another, so that cutting out the inner one would
    // assemble a new one; others end in half a tag that could join with what follows.
    for (const std::string text :
         {"Гонщик", "<b>x", "</noparse><b><color=red>x", "</noparse", "a</",
          "</nop</noparse>arse><b>", "<noparse></noparse></noparse>"}) {
        const std::string markup = Markup::Escape(text) + "<b>!</b>";
        EXPECT_EQ(Markup::Strip(markup), text + "!");
        const auto characters = Markup::Parse(markup);
        // Exactly one styled character, the exclamation mark, shows that the tags in the text had
        // no effect and the real ones after it still work.
        EXPECT_EQ(std::count_if(characters.begin(), characters.end(),
                                [](const Character& one) { return one.bold || one.color; }),
                  1);
    }
    EXPECT_EQ(Label("<b>x</b>").PlainText(), "<b>x</b>");
}

TEST(Typesetter, BreaksAndCutsLines) {
    // Digits are all equally wide.
    const float digit = Fonts::Advance(Font::Body, U'0') * 10;
    // Text, width in digits, height in lines, result. Nine lines stand for no cutting. Even a
    // width of 0.1 keeps one letter per line, and the ellipsis must fit the width too, so 12345
    // gives up its last two digits for it.
    const std::tuple<const char*, float, float, const char*> cases[] = {
        {"11 22 333", 5, 9, "11 22 |333"},
        {"1234567", 3, 9, "123|456|7"},
        {"1\n2", 9, 9, "1\n|2"},
        {"12", 0.1f, 9, "1|2"},
        {"111 222 333", 5, 2, "111 |222…"},
        {"123456789", 5, 1, "123…"},
    };
    for (const auto& [text, digits, lines, expected] : cases) {
        TextBlock block = Typeset(Markup::Literal(text), Font::Body, 10, digits * digit);
        if (lines < 9)
            block.CutTo({digits * digit, lines * block.LineHeight()});
        EXPECT_EQ(Lines(block), expected);
    }
}

TEST(Fonts, GlyphsHaveAnInsideAndIconsHaveNames) {
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    // Distances are positive inside the ink and negative outside: strokes cross in the middle of
    // the first letter, while the second is hollow there.
    EXPECT_GT(atlas.DistanceAt(atlas.Find(Font::Body, U'Ж').uv.Center()), 0);
    EXPECT_LT(atlas.DistanceAt(atlas.Find(Font::Heading, U'O').uv.Center()), 0);

    const LogCapture log;
    EXPECT_TRUE(Fonts::FindIcon("flag-checkered"));
    EXPECT_FALSE(Fonts::FindIcon("no-such-icon"));
    EXPECT_EQ(log.Count("no-such-icon"), 1);
}

} // namespace
