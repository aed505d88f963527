/*
 * Hands out two values that are fixed when the program is compiled.
 */
#include "Core/Version.h"

std::string_view AppVersion() {
    return GAUNTLET_VERSION;
}
bool IsDevelopmentBuild() {
    return GAUNTLET_DEVELOPMENT;
}
