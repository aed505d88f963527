// Rich text, as a label shows a chat line or a nickname: parsed, stripped, and set in lines.
#include "Engine/Ui/Typesetter.h"

#include <cstdlib>

namespace {

std::u32string Shown(std::string_view markup) {
    std::u32string codes;
    for (const Ui::Character& character : Ui::Markup::Parse(markup))
        codes += character.code;
    return codes;
}

std::u32string Typed(std::string_view text) {
    std::u32string codes;
    for (const Ui::Character& character : Ui::Markup::Literal(text))
        codes += character.code;
    return codes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view markup(reinterpret_cast<const char*>(data), size);
    const std::vector<Ui::Character> characters = Ui::Markup::Parse(markup);
    if (Ui::Typeset(characters, Ui::Font::Body, 20, 300).letters.size() != characters.size())
        std::abort();
    // Whatever a player types is shown as typed, and what a reader sees can be shown again.
    if (Shown(Ui::Markup::Escape(markup)) != Typed(markup) ||
        Shown(Ui::Markup::Escape(Ui::Markup::Strip(markup))) != Shown(markup))
        std::abort();
    return 0;
}
