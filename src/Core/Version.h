// What this build calls itself.
#pragma once

#include <string_view>

std::string_view AppVersion();
bool IsDevelopmentBuild();
