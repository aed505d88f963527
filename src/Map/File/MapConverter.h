// Brings maps of older versions up to date.
#pragma once

#include "Core/Files.h"
#include "Map/File/MapData.h"

namespace MapConstructor {

struct MapConverter {
    const char* Version; // the one it produces
    MapData (*Convert)(MapData data, const Path& filePath);
};

// Maps before "1.4" had no camera, mode or title. The title is taken from the file's name.
extern const MapConverter ConverterV1d4;

namespace MapConverterTool {

// Applies, in order, each converter whose version the map has not reached.
MapData Convert(MapData data, const Path& fileName);

} // namespace MapConverterTool

} // namespace MapConstructor
