#include "App/ProjectKeys.h"

#include "Core/Version.h"

const SpecialUser* Special::Find(std::string_view id) const {
    for (const SpecialUser& user : users)
        if (user.id == id)
            return &user;
    return nullptr;
}

namespace ProjectKeys {

std::vector<std::string> AllowedVersions() {
    return allowedVersions.empty() ? std::vector{std::string(AppVersion())} : allowedVersions;
}

bool IsAllowedVersion() {
    const std::vector<std::string> versions = AllowedVersions();
    return IsDevelopmentBuild() || std::count(versions.begin(), versions.end(), AppVersion()) > 0;
}

bool IsNoAd(std::string_view id) {
    const SpecialUser* user = special.Find(id);
    return user && user->noAd;
}

bool IsAdmin(std::string_view id) {
    const SpecialUser* user = special.Find(id);
    return user && user->admin;
}

} // namespace ProjectKeys
