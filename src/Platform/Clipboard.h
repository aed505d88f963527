// The system's clipboard. Without a desktop, one of the game's own.
#pragma once

#include <string>

namespace Clipboard {

std::string Get();
void Set(const std::string& text);

} // namespace Clipboard
