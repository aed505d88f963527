// The gate between map texts and the game: what may be read, and what may be saved.
#pragma once

#include "Core/Files.h"
#include "Map/File/MapData.h"

namespace MapConstructor::MapLoader {

bool CheckVersion(std::string_view version);

// The map, if its hash, its version and its contents hold; otherwise nothing, after one popup. An
// empty text has had its popup already. An old map is converted, unless `filePath` is empty. The
// path only lends its name, and is never opened.
std::optional<MapData> ValidateMap(std::string_view content, const Path& filePath);

// A race needs a start, a finish and a gate between them.
inline constexpr int LEAST_CHECKPOINTS = 3;
int CountCheckpoints(const MapData& map);

// The first rule that keeps this map from being saved, in the words that the player gets.
std::optional<std::string> FindSaveError(const MapData& map);

// Checks the rules, and offers the map to the file picker.
void Export(const MapData& map);

} // namespace MapConstructor::MapLoader
