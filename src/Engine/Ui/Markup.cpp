/*
 * Turns tagged text into characters that carry their own boldness and colour, and makes plain or
 * escaped text from it. The parser tries a tag at the front of what remains, and otherwise copies
 * text up to the next angle bracket. Open tags are kept as a depth, a stack of colours and a
 * literal flag, which decide how the following characters are stored. Strip runs the same parser,
 * so both agree on what a tag is.
 */
#include "Engine/Ui/Markup.h"

#include "Core/Text.h"

namespace Ui::Markup {
namespace {

constexpr std::string_view NO_PARSE_END = "</noparse>";
// This counts both brackets, which leaves at most 16 characters for the value of a colour tag.
constexpr size_t LONGEST_TAG = 24;

class Parser {
public:
    std::vector<Character> Run(std::string_view markup) {
        while (!markup.empty()) {
            const size_t close = markup.substr(0, LONGEST_TAG).find('>');
            if (markup[0] == '<' && close != markup.npos && Apply(markup.substr(0, close + 1))) {
                markup.remove_prefix(close + 1);
                continue;
            }
            // The search starts at 1 so that a bracket that opened no tag is taken as text. From 0
            // the run would be empty and the loop would never end.
            const std::string_view run = markup.substr(0, markup.find('<', 1));
            for (const char32_t code : Text::ToCodePoints(run))
                _text.push_back({code, _boldDepth > 0,
                                 _colors.empty() ? std::optional<Color>() : _colors.back()});
            markup.remove_prefix(run.size());
        }
        return std::move(_text);
    }

private:
    // False for what is no tag.
    bool Apply(std::string_view tag) {
        // Inside a no-parse span only the exact closing tag is obeyed, and spans do not nest.
        if (_literal) {
            _literal = tag != NO_PARSE_END;
            return !_literal;
        }
        if (tag == "<noparse>")
            _literal = true;
        else if (tag == "<b>")
            ++_boldDepth;
        else if (tag == "</b>" && _boldDepth > 0)
            --_boldDepth;
        else if (tag == "</color>" && !_colors.empty())
            _colors.pop_back();
        else if (constexpr std::string_view COLOR = "<color="; tag.starts_with(COLOR))
            return PushColor(tag.substr(COLOR.size(), tag.size() - COLOR.size() - 1));
        else
            return false;
        return true;
    }

    // A value that is no colour pushes nothing, and the false result makes the whole tag show as
    // text.
    bool PushColor(std::string_view value) {
        const std::optional<Color> color = Color::Parse(Text::ReplaceAll(value, "\"", ""));
        if (color)
            _colors.push_back(*color);
        return color.has_value();
    }

    std::vector<Character> _text;
    std::vector<Color> _colors;
    int _boldDepth = 0;
    bool _literal = false;
};

} // namespace

std::vector<Character> Parse(std::string_view markup) {
    return Parser().Run(markup);
}

std::vector<Character> Literal(std::string_view text) {
    std::vector<Character> characters;
    for (const char32_t code : Text::ToCodePoints(text))
        characters.push_back({code});
    return characters;
}

std::string Strip(std::string_view markup) {
    std::u32string codes;
    for (const Character& character : Parse(markup))
        codes += character.code;
    return Text::FromCodePoints(codes);
}

std::string Escape(std::string_view text) {
    // A closing tag within the text is cut in two, each half in a no-parse span of its own.
    return "<noparse>" + Text::ReplaceAll(text, NO_PARSE_END, "</</noparse><noparse>noparse>") +
           "</noparse>";
}

} // namespace Ui::Markup
