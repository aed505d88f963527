// Rich text: <b>, <color=#FF7A1A> or <color=red>, and <noparse>, each with its closing tag.
// Anything else between angle brackets is ordinary text.
#pragma once

#include "Core/Color.h"

#include <string>
#include <vector>

namespace Ui {

struct Character {
    char32_t code = 0;
    bool bold = false;
    std::optional<Color> color;
};

namespace Markup {

std::vector<Character> Parse(std::string_view markup);
// Plain text, in which nothing is a tag.
std::vector<Character> Literal(std::string_view text);
// The text that a reader sees.
std::string Strip(std::string_view markup);
// Markup that shows exactly this text, whatever tags it holds: "<noparse>text</noparse>".
std::string Escape(std::string_view text);

} // namespace Markup

} // namespace Ui
