// The popups that say why a map could not be read or written.
#pragma once

#include <string>

namespace MapConstructor::MapAlert {

void Error(std::string text);
void LoadError(std::string text);
void SaveError(std::string text);

} // namespace MapConstructor::MapAlert
