/*
 * Loads the list of readable versions from the assets as one shared object and answers lookups in
 * it.
 */
#include "Map/File/SupportedVersions.h"

#include "Core/Json.h"
#include "Engine/Assets/Assets.h"
#include "Platform/Folders.h"

#include <fmt/format.h>

namespace MapConstructor {
namespace {

std::shared_ptr<SupportedVersions> ReadList() {
    // A missing file becomes an empty text, which the parser rejects by throwing.
    const Json file =
        Json::parse(Files::ReadText(Folders::Assets() / "map-versions.json").value_or(""));
    auto list = std::make_shared<SupportedVersions>();
    file.at("Versions").get_to(list->Versions);
    // An empty list counts as no list, because Current() takes the last entry without a test.
    return list->Versions.empty() ? nullptr : list;
}

} // namespace

const SupportedVersions& SupportedVersions::Instance() {
    Assets::Shared<SupportedVersions>(ASSET_KEY, ReadList);
    return Assets::Require<SupportedVersions>(ASSET_KEY);
}

// Position 0, the oldest version, is a valid answer, so callers must compare with 0 and not test
// for truth.
int SupportedVersions::IndexOf(std::string_view version) const {
    const auto found = std::find(Versions.begin(), Versions.end(), version);
    return found == Versions.end() ? -1 : int(found - Versions.begin());
}

std::string SupportedVersions::ToString() const {
    return fmt::format("{}", fmt::join(Versions, ", "));
}

} // namespace MapConstructor
