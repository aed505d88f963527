// A map's JSON text alone: what reads as a map writes back as the same map, with the same hashes.
#include "Map/File/MapData.h"

#include <cstdlib>

using MapConstructor::MapData;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::optional<MapData> map =
        MapData::FromJson({reinterpret_cast<const char*>(data), size});
    if (!map)
        return 0;
    const std::optional<MapData> again = MapData::FromJson(map->ToJson());
    if (!again || *again != *map || again->GetHash() != map->GetHash() ||
        again->GetFullHash() != map->GetFullHash())
        std::abort();
    return 0;
}
