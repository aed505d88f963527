/*
 * Looks up each piece of a text between spaces in one set of words, which is filled from the list
 * files at the first lookup. Check and Censor both decide through IsListed, so they agree on what
 * counts as a match.
 */
#include "App/TextFilter.h"

#include "Core/Text.h"
#include "Platform/Folders.h"

#include <fmt/format.h>

namespace TextFilter {
namespace {

constexpr std::array files{"ban words en", "ban words ru"};
// Kept as the files spell them, while IsListed looks up the lower-case form, so an entry has to be
// in lower case to match.
std::set<std::string> badWords;

// A list that cannot be read counts as empty.
void LoadWords() {
    for (const char* name : files) {
        const Path path = Folders::Assets() / "words" / fmt::format("{}.txt", name);
        for (std::string& word : Text::Split(Files::ReadText(path).value_or(""), '\n'))
            if (!word.empty())
                badWords.insert(std::move(word));
    }
}

bool IsListed(const std::string& word) {
    if (Text::IsBlank(word))
        return false;
    if (badWords.empty())
        LoadWords();
    return badWords.contains(Text::ToLower(word));
}

std::string Mask(std::string_view word) {
    // Cuts by code point, so a first letter of several bytes stays whole.
    const std::string first = Text::FromCodePoints(Text::ToCodePoints(word).substr(0, 1));
    return first + std::string(Text::Length(word) - Text::Length(first), '*');
}

} // namespace

bool Check(std::string_view text) {
    const std::vector<std::string> words = Text::Split(text, ' ');
    return std::any_of(words.begin(), words.end(), IsListed);
}

std::string Censor(std::string_view text) {
    if (!Check(text))
        return std::string(text);
    // Check has found a word that is not blank, so there is a character other than a space and
    // neither search can fail.
    text.remove_prefix(text.find_first_not_of(' '));
    std::vector<std::string> words =
        Text::Split(text.substr(0, text.find_last_not_of(' ') + 1), ' ');
    for (std::string& word : words)
        if (IsListed(word))
            word = Mask(word);
    return fmt::format("{}", fmt::join(words, " "));
}

} // namespace TextFilter
