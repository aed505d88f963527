// A map file, from the bytes on disk to the elements in the scene. The first byte says how far the
// rest has come: 0, as stored; 1, a gzip stream still to be encrypted; 2, JSON still to be packed;
// 3, JSON to be given its right hash first, so that the rules behind the hash are reached.
#include "Game.h"

#include "Engine/Scene/Object.h"
#include "Map/Elements/ElementsIcons.h"
#include "Map/File/FileSaver.h"
#include "Map/File/MapLoader.h"

using namespace MapConstructor;

namespace {

// The most that one input builds, to keep each run short.
constexpr size_t MOST_ELEMENTS = 16;

Bytes FileFrom(uint8_t stage, std::string_view rest) {
    if (stage == 0)
        return Bytes(rest.begin(), rest.end());
    if (stage == 1)
        return FileSaver::EncryptBytes(AsBytes(rest));
    if (stage == 2)
        return FileSaver::PackMapContent(rest);
    const std::optional<MapData> map = MapData::FromJson(rest);
    return map ? FileSaver::PackMapContent(MapData(*map).Sealed().ToJson()) : Bytes();
}

void Build(const MapData& map) {
    Object& parent = Object::Create("Map");
    const ElementsIcons& catalogue = ElementsIcons::Instance();
    for (size_t i = 0; i < std::min(map.elements.size(), MOST_ELEMENTS); ++i) {
        Element* element = catalogue.Build(map, i, &parent);
        if (!element)
            continue;
        // What an element writes, it reads back as the same.
        const std::string settings = element->GetData();
        element->SetData(settings);
        if (element->GetData() != settings)
            std::abort();
    }
    Fuzz::Clear(parent);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    Fuzz::StartGame();
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string text = FileSaver::UnpackMapContent(FileFrom(data[0] % 4, rest));
    const std::optional<MapData> map = MapLoader::ValidateMap(text, "Fuzzed.gmf");
    if (!map)
        return 0;
    MapLoader::FindSaveError(*map);
    Build(*map);
    return 0;
}
