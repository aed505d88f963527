/*
 * Answers questions about versions and player ids from the values that the remote configuration
 * sets.
 */
#include "App/ProjectKeys.h"

#include "Core/Version.h"

namespace ProjectKeys {

std::vector<std::string> AllowedVersions() {
    return allowedVersions.empty() ? std::vector{std::string(AppVersion())} : allowedVersions;
}

bool IsAllowedVersion() {
    const std::vector<std::string> versions = AllowedVersions();
    // A development build passes whatever the list holds.
    return IsDevelopmentBuild() || std::count(versions.begin(), versions.end(), AppVersion()) > 0;
}

bool IsNoAd(std::string_view id) {
    const SpecialUser* user = special.Find(id);
    // An id that is not listed gives null, which counts as false.
    return user && user->noAd;
}

bool IsAdmin(std::string_view id) {
    return special.IsAdmin(id);
}

} // namespace ProjectKeys
