// The texts that a player reads, in the system's language.
//
// Every file in assets/strings is a table: {"menu.play": {"en": "Play", "ru": "Играть"}, ...}
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace Strings {

// In English when the language lacks it. An unknown key gives the key itself and an error in the
// log.
std::string Get(std::string_view key);

// Fills in named arguments: Format("update.text", {{"old", "1.3"}}) replaces "{old}".
std::string Format(std::string_view key,
                   std::initializer_list<std::pair<std::string_view, std::string>> arguments);

// "en", "ru", ...: the system's language.
const std::string& Language();

} // namespace Strings
