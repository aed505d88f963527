// The language that the player has chosen for the system.
#pragma once

#include <string>

// Its two-letter code; "en" when none is set.
std::string SystemLanguage();
