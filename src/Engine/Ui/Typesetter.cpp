/*
 * Places characters one after another in lines, and cuts the result to a box. Typeset fills a
 * TextBlock in one pass, moves the last word down when it crosses the width, and then measures the
 * lines. CutTo works on such a block and measures it again. Both leave at least one entry in
 * lineWidths, which Size relies on.
 */
#include "Engine/Ui/Typesetter.h"

namespace Ui {
namespace {

// Rounding must not break a line that was measured to fit.
constexpr float TOLERANCE = 0.05f;

using Letter = TextBlock::Letter;

bool IsSpace(const Letter& letter) {
    return letter.character.code <= U' ';
}

void MeasureLines(TextBlock& block, int lineCount) {
    block.lineWidths.assign(size_t(lineCount), 0);
    // A line's width ends at its last visible letter, so trailing spaces neither widen it nor
    // shift its alignment.
    for (const Letter& letter : block.letters)
        if (!IsSpace(letter))
            block.lineWidths[letter.line] = letter.x + letter.advance;
}

} // namespace

TextBlock Typeset(std::span<const Character> text, Font font, float size, float width) {
    TextBlock block{.fontSize = size};
    std::vector<Letter>& letters = block.letters;
    int line = 0;
    float x = 0;
    size_t lineStart = 0;
    size_t wordStart = 0;
    for (const Character& character : text) {
        const Font face = character.bold && font == Font::Body ? Font::Bold : font;
        const float advance =
            character.code < U' ' ? 0 : Fonts::Advance(face, character.code) * size;
        letters.push_back({character, face, line, x, advance});
        x += advance;

        if (character.code == U'\n') {
            ++line;
            x = 0;
            lineStart = wordStart = letters.size();
        } else if (IsSpace(letters.back())) {
            wordStart = letters.size();
        } else if (x > width + TOLERANCE && letters.size() - 1 > lineStart) {
            // Breaks after the last space, or before this letter if the line has none. With a
            // width of 50 and advances of 10, "ab cdef" overflows at "e": "cde" moves down and 30
            // to the left, and "f" goes on at 30.
            lineStart = wordStart = wordStart > lineStart ? wordStart : letters.size() - 1;
            const float shift = letters[lineStart].x;
            ++line;
            x -= shift;
            for (Letter& moved : std::span(letters).subspan(lineStart)) {
                moved.line = line;
                moved.x -= shift;
            }
        }
    }
    MeasureLines(block, line + 1);
    return block;
}

Vec2 TextBlock::Size() const {
    return {*std::max_element(lineWidths.begin(), lineWidths.end()),
            float(lineWidths.size()) * LineHeight()};
}

Vec2 TextBlock::LineStart(int line, Vec2 boxSize, Vec2 alignment) const {
    const Vec2 size(lineWidths[line], float(lineWidths.size()) * LineHeight());
    // The lines count down from the top: in a box 60 high, two lines of 20 aligned to the top
    // start at 60 and 40.
    return (boxSize - size) * alignment + Vec2(0, size.y - float(line) * LineHeight());
}

bool TextBlock::FitsIn(Vec2 boxSize) const {
    const Vec2 excess = Size() - boxSize;
    return excess.x <= TOLERANCE && (excess.y <= TOLERANCE || lineWidths.size() == 1);
}

void TextBlock::CutTo(Vec2 boxSize) {
    if (FitsIn(boxSize) || letters.empty())
        return;
    const int lines = std::max(1, int((boxSize.y + TOLERANCE) / LineHeight()));
    // If no letter is left, the dots stand alone in the first one's place.
    Letter dots = letters.front();
    dots.character.code = U'…';
    dots.advance = Fonts::Advance(dots.font, dots.character.code) * fontSize;

    const auto overflows = [&](const Letter& letter, float extra) {
        return letter.line >= lines ||
               (!IsSpace(letter) && letter.x + letter.advance + extra > boxSize.x + TOLERANCE);
    };
    letters.erase(std::find_if(letters.begin(), letters.end(),
                               [&](const Letter& letter) { return overflows(letter, 0); }),
                  letters.end());
    // With letters and dots of 10 in a width of 50, five letters fit, and the fifth makes way for
    // the dots.
    while (!letters.empty() && (IsSpace(letters.back()) || overflows(letters.back(), dots.advance)))
        letters.pop_back();
    if (!letters.empty()) {
        dots.character.color = letters.back().character.color;
        dots.line = letters.back().line;
        dots.x = letters.back().x + letters.back().advance;
    }
    letters.push_back(dots);
    MeasureLines(*this, dots.line + 1);
}

} // namespace Ui
