// The map versions that this game reads, from assets/map-versions.json.
#pragma once

#include <string>
#include <vector>

namespace MapConstructor {

struct SupportedVersions {
    static constexpr const char* ASSET_KEY = "SupportedVersions";

    // Throws when the list is missing or empty.
    static const SupportedVersions& Instance();

    // The one that new maps are written with.
    const std::string& Current() const { return Versions.back(); }
    // -1 when it is not listed.
    int IndexOf(std::string_view version) const;
    std::string ToString() const;

    std::vector<std::string> Versions; // oldest first
};

} // namespace MapConstructor
