/*
 * Stands between map texts and the game in both directions. ValidateMap parses a text, puts it
 * through the load checks and only then converts it, while Export puts a map through the save
 * rules before the file picker sees it. Both lists of rules stop at the first failure, so the
 * player gets one message at a time.
 */
#include "Map/File/MapLoader.h"

#include "App/TextFilter.h"
#include "Core/Text.h"
#include "Map/File/FileSaver.h"
#include "Map/File/MapAlert.h"
#include "Map/File/MapConverter.h"
#include "Map/File/SupportedVersions.h"

#include <fmt/format.h>

namespace MapConstructor::MapLoader {
namespace {

constexpr size_t LONGEST_VERSION_SHOWN = 32;

// The order matters. The later tests read the map, so the parse result comes first. The hash
// covers the version, so a version edited by hand is reported as corruption and not as an
// unsupported version.
std::optional<std::string> FindLoadError(const std::optional<MapData>& map) {
    if (!map)
        return "This file is not a map.";
    if (const int32_t hash = map->GetHash(); hash != map->hash)
        return fmt::format("File is corrupted. Current hash: {}. File hash: {}", hash, map->hash);
    if (!CheckVersion(map->createdVersion))
        return fmt::format("This file version is not supported. File has game version {}. "
                           "Supported versions: {}.",
                           Text::Truncate(map->createdVersion, LONGEST_VERSION_SHOWN),
                           SupportedVersions::Instance().ToString());
    if (map->elements.empty())
        return "The map is empty.";
    return std::nullopt;
}

} // namespace

bool CheckVersion(std::string_view version) {
    return SupportedVersions::Instance().IndexOf(version) >= 0;
}

std::optional<MapData> ValidateMap(std::string_view content, const Path& filePath) {
    if (content.empty())
        return std::nullopt;
    std::optional<MapData> map = MapData::FromJson(content);
    if (const std::optional<std::string> error = FindLoadError(map)) {
        MapAlert::LoadError(*error);
        return std::nullopt;
    }
    if (filePath.empty())
        return map;
    // The checks above ran on the map as it was read; the converter's result is not checked again
    // here.
    return MapConverterTool::Convert(std::move(*map), filePath);
}

int CountCheckpoints(const MapData& map) {
    return int(std::count_if(map.elements.begin(), map.elements.end(), [](auto& element) {
        return element.index == ElementData::CHECKPOINT_INDEX;
    }));
}

// A map with two checkpoints and no name is told only about the checkpoints. TextFilter::Check is
// true when the text is to be refused.
std::optional<std::string> FindSaveError(const MapData& map) {
    if (map.elements.empty())
        return "The map is empty.";
    if (CountCheckpoints(map) < LEAST_CHECKPOINTS)
        return "The map must have at least 3 checkpoints.";
    if (map.name.empty())
        return "The name is empty.";
    if (TextFilter::Check(map.name))
        return "The title should not contain bad words.";
    if (TextFilter::Check(map.description))
        return "The description should not contain bad words.";
    // Exactly 20,000 elements still pass. FromJson has the same limit, so a map saved here is not
    // too large to be read back.
    if (map.elements.size() > MapData::MAX_ELEMENTS)
        return fmt::format("The map must have at most {} elements.", MapData::MAX_ELEMENTS);
    return std::nullopt;
}

void Export(const MapData& map) {
    if (const std::optional<std::string> error = FindSaveError(map))
        MapAlert::SaveError(*error);
    else
        FileSaver::Save(map.ToJson(), map.name + " - " + map.author);
}

} // namespace MapConstructor::MapLoader
