// The cache of map thumbnails. Each is a JPEG and a small sidecar, named after the map's full hash,
// so a map that has changed gets a new one.
#pragma once

#include "Core/Files.h"
#include "Engine/Render/Texture.h"
#include "Map/File/MapData.h"

namespace MapConstructor::PreviewLoader {

inline constexpr const char* FOLDER_NAME = "MapPrev";
inline constexpr const char* DATA_FILE_NAME = "pd";
inline constexpr int TEXTURE_WIDTH = 512;

using Receiver = std::function<void(TexturePtr)>;

Path PathToPrev();
// Without an extension.
std::string GetFileName(const MapData& data);

// Answers at once from the cache, or else some frames later; not at all when no picture can be
// made.
void GetPreviewForMap(const MapData& data, Receiver onCompleted);
// The sidecar stays until the next cleanup.
void DeletePreviewForMap(const MapData& data, const Path& filePath);
// In the background.
void SaveImage(const MapData& data, const Image& picture);
// Deletes pictures without a sidecar, and sidecars without a picture.
void CleanupPreviews();

} // namespace MapConstructor::PreviewLoader
