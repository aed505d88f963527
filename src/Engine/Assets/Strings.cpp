/*
 * Looks up the player's texts in one table, merged from the string files on the first Get and kept
 * from then on. Format takes its pattern from Get and fills in the arguments. The language is
 * asked of the system once, on first use.
 */
#include "Engine/Assets/Strings.h"

#include "Core/Json.h"
#include "Core/Log.h"
#include "Platform/Folders.h"
#include "Platform/Locale.h"

namespace Strings {
namespace {

using Table = std::map<std::string, std::string, std::less<>>;

std::string language;
std::optional<Table> table;

void AddFile(const Path& path, Table& texts) {
    const std::optional<Json> file = ParseJson(Files::ReadText(path).value_or(""));
    if (!file)
        throw std::runtime_error("it is not JSON");
    for (const auto& [key, translations] : file->items()) {
        // English goes in first and the system's language over it, so English remains where a
        // translation is lacking.
        ReadField(translations, "en", texts[key]);
        ReadField(translations, Language().c_str(), texts[key]);
    }
}

Table LoadTable() {
    Table texts;
    std::error_code error;
    // With an error code given, a missing folder yields no files instead of an exception.
    for (const auto& file :
         std::filesystem::directory_iterator(Folders::Assets() / "strings", error))
        Log::Guard(file.path().string(), [&] { AddFile(file.path(), texts); });
    return texts;
}

} // namespace

std::string Get(std::string_view key) {
    if (!table)
        table = LoadTable();
    if (const auto found = table->find(key); found != table->end())
        return found->second;
    Log::Error("There is no text with the key '{}'", key);
    // The key is stored as its own text, so each unknown key is logged once.
    return table->emplace(key, key).first->second;
}

// In one pass, so that an argument which itself holds braces stays as it is.
std::string Format(std::string_view key,
                   std::initializer_list<std::pair<std::string_view, std::string>> arguments) {
    const std::string pattern = Get(key);
    std::string text;
    for (std::string_view rest = pattern; !rest.empty();) {
        const auto match = std::find_if(arguments.begin(), arguments.end(), [rest](auto& argument) {
            return rest.starts_with('{') && rest.starts_with(fmt::format("{{{}}}", argument.first));
        });
        const bool matched = match != arguments.end();
        text += matched ? std::string_view(match->second) : rest.substr(0, 1);
        // A match skips the name and its two braces. With old = 1.3, "v{old}" first copies "v" and
        // skips 1 byte, then appends "1.3" and skips 3 + 2 = 5.
        rest.remove_prefix(matched ? match->first.size() + 2 : 1);
    }
    return text;
}

const std::string& Language() {
    if (language.empty())
        language = SystemLanguage();
    return language;
}

} // namespace Strings
