// Sets characters in lines.
#pragma once

#include "Engine/Ui/Font.h"
#include "Engine/Ui/Markup.h"

#include <span>

namespace Ui {

struct TextBlock {
    struct Letter {
        Character character;
        Font font = Font::Body;
        int line = 0;
        float x = 0; // from the start of its line
        float advance = 0;
    };

    float fontSize = 0;
    std::vector<Letter> letters; // one for each character, unless cut short
    std::vector<float> lineWidths{0};

    float LineHeight() const { return fontSize * Fonts::LINE_HEIGHT; }
    Vec2 Size() const;
    // Where a line's left end and top come to lie in a box, for an alignment such as Anchor::LEFT.
    Vec2 LineStart(int line, Vec2 boxSize, Vec2 alignment) const;
    // A single line is never too high.
    bool FitsIn(Vec2 boxSize) const;
    // Drops what does not fit, and ends on an ellipsis if that was anything.
    void CutTo(Vec2 boxSize);
};

// Breaks at line feeds, and at spaces (or within a word that is too long) to keep within `width`.
TextBlock Typeset(std::span<const Character> text, Font font, float size, float width = UNBOUNDED);

} // namespace Ui
