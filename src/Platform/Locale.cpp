/*
 * Takes the first locale variable that is not empty and cuts it to its language: "de_DE.UTF-8"
 * gives "de", while "C" gives "en".
 */
#include "Platform/Locale.h"

#include <cstdlib>

std::string SystemLanguage() {
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value)
            continue;
        const std::string_view locale = value;
        const std::string_view language = locale.substr(0, locale.find_first_of("_.:@"));
        return std::string(language.size() == 2 ? language : "en");
    }
    return "en";
}
