/*
 * Fills in the camera, mode, title and version of a map older than 1.4, and leaves its elements as
 * they were.
 */
#include "Map/File/MapConverter.h"

#include "Core/Bounds.h"
#include "Core/Text.h"
#include "Map/File/SupportedVersions.h"

namespace MapConstructor {
namespace {

MapData ConvertTo1d4(MapData data, const Path& filePath) {
    // Begins as a point at the origin, so a map without elements still has bounds.
    Bounds bounds = Bounds::Around({}, {});
    for (const ElementData& element : data.elements)
        bounds.Enclose(element.Position());

    data.createdVersion = ConverterV1d4.Version;
    data.camPos = bounds.Extents() * Vec3(1.5f, 1.5f, -1.5f);
    data.camRot = FromEuler({45, -45, 0});
    data.gameMode = MapGameMode::Gauntlet;
    data.password.clear();
    data.name = Text::DecodePercentEscapes(filePath.stem().string());
    // Sealed last, because the version set above goes into the hash.
    return std::move(data).Sealed();
}

} // namespace

const MapConverter ConverterV1d4{"1.4", ConvertTo1d4};

MapData MapConverterTool::Convert(MapData data, const Path& fileName) {
    const SupportedVersions& versions = SupportedVersions::Instance();
    // Each step replaces data, so a later converter would see the version that an earlier one set.
    for (const MapConverter& converter : {ConverterV1d4})
        if (versions.IndexOf(data.createdVersion) < versions.IndexOf(converter.Version))
            data = converter.Convert(std::move(data), fileName);
    return data;
}

} // namespace MapConstructor
