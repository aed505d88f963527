/*
 * Unpacks a downloaded pack into the library. A pack of the wrong shape is refused whole, with one
 * popup; after that each document stands alone, so a faulty one does not stop the rest. The player
 * finally gets the number of maps added.
 */
#include "Map/Library/MapPack.h"

#include "App/Interface/Popup.h"
#include "Core/Json.h"
#include "Engine/Assets/Strings.h"
#include "Map/File/FileSaver.h"
#include "Map/File/MapAlert.h"
#include "Map/File/MapLoader.h"
#include "Platform/Services/Packs.h"

namespace MapConstructor {
namespace {

// Each faulty map costs the player a popup.
constexpr size_t MAX_MAPS = 64;

// Compares packed contents and not names, so a map that was renamed on disk is still found.
bool IsInLibrary(const Bytes& file) {
    const std::vector<Path> maps = FileSaver::GetRecentFiles();
    return std::any_of(maps.begin(), maps.end(),
                       [&file](const Path& map) { return Files::Read(map, file.size()) == file; });
}

bool Add(const std::string& document) {
    // A document in a pack has no file, so the path is empty and an old map is stored unconverted.
    const std::optional<MapData> map = MapLoader::ValidateMap(document, {});
    if (!map)
        return false;
    try {
        const Bytes file = FileSaver::PackMapContent(document);
        return !IsInLibrary(file) &&
               FileSaver::SaveToPersistent(map->name, file, FileSaver::Overwrite::No);
    } catch (const std::runtime_error& error) {
        MapAlert::SaveError(error.what());
        return false;
    }
}

} // namespace

void MapPack::AddToLibrary() {
    if (!IsEnabled())
        return;
    // An unreadable pack becomes an empty document and ends at the same test as a damaged one.
    const Bytes bytes = Packs::Read(_name).value_or(Bytes());
    const Json pack = ParseJson(std::string(bytes.begin(), bytes.end())).value_or(Json());
    const auto maps = pack.find("maps");
    if (maps == pack.end() || !maps->is_array() || maps->size() > MAX_MAPS)
        return MapAlert::LoadError(Strings::Get("library.packDamaged"));

    int added = 0;
    // Each success adds 1: of three documents, one already held and one faulty, the count is 1.
    for (const Json& document : *maps)
        added += Add(WriteJson(document));
    Popup::AddPop({Strings::Get("library.pack"),
                   fmt::format("{} {}.", Strings::Get("library.packAdded"), added),
                   {{"OK"}}});
    OnAdded.Raise();
}

} // namespace MapConstructor
