/*
 * Moves whole maps between the editor and files. A map picked from a file, one chosen in the
 * library and an empty one each reach the editor through the same replacement step, which puts the
 * old map into the undo history and forgets which file it belonged to. Loading then claims the new
 * file if it is the library's own. Saving uses that claim to decide between replacing a file and
 * creating one.
 */
#include "Map/Editor/MapLoaderHelper.h"

#include "App/Interface/ToastManager.h"
#include "Engine/Assets/Strings.h"
#include "Map/Elements/ConstructorManager.h"
#include "Map/Elements/Undo.h"
#include "Map/File/FileSaver.h"
#include "Map/File/MapAlert.h"
#include "Map/File/MapLoader.h"
#include "Map/Library/ImportedMapsList.h"
#include "Platform/Folders.h"

namespace MapConstructor {

using UndoSystem::Undo;

void MapLoaderHelper::Save() {
    const MapData map = ConstructorManager::Instance->GetMapData();
    if (const std::optional<std::string> error = MapLoader::FindSaveError(map))
        return MapAlert::SaveError(*error);
    // Both conditions are needed. A map opened as "A" and renamed to "B" fails the second, so it
    // gets a file of its own and the file of "A" stays.
    const bool isOwn = !_ownFile.empty() && map.name == _ownName;
    std::optional<Path> saved;
    try {
        const Bytes bytes = FileSaver::PackMapContent(map.ToJson());
        saved = isOwn ? FileSaver::ReplaceInLibrary(_ownFile, bytes)
                      : FileSaver::SaveToPersistent(map.name, bytes, FileSaver::Overwrite::No);
    } catch (const std::runtime_error& error) {
        MapAlert::SaveError(fmt::format("File is not saved. {}.", error.what()));
    }
    // Also reached after a caught exception. The remembered file and name stay as they were, so
    // the next save makes the same choice again.
    if (!saved)
        return;
    _ownFile = *saved;
    _ownName = map.name;
    Undo::Instance->Saved(map);
    ToastManager::ShowAndroidToastMessage(
        fmt::format("{} {}", Strings::Get("mapFile.saved"), _ownFile.stem().string()));
}

void MapLoaderHelper::Export() {
    MapLoader::Export(ConstructorManager::Instance->GetMapData());
}

void MapLoaderHelper::Load() {
    // The dialog may outlast the editor.
    const auto loaded = [self = Ref<MapLoaderHelper>(this)](const Path& path,
                                                            const std::string& content) {
        if (self)
            self->OnLoaded(path, content);
    };
    FileSaver::Load(loaded, [] { MapAlert::LoadError("Failed to load file."); });
}

void MapLoaderHelper::Clear() {
    Replace({});
}

void MapLoaderHelper::OnFirstFrame() {
    // The exchange empties the shared selection, so a helper created later does not open the same
    // map again.
    if (const Path path = std::exchange(ImportedMapsList::SelectedMapPath, {}); !path.empty())
        OnLoaded(path, FileSaver::LoadMapWithoutChecks(path));
}

void MapLoaderHelper::OnLoaded(const Path& path, const std::string& content) {
    const std::optional<MapData> map = MapLoader::ValidateMap(content, path);
    if (!map)
        return;
    Replace(*map);
    // A file that was picked is a copy, and the library holds another map of that name, if any.
    std::error_code ignored;
    // With an error code, a path that cannot be examined counts as outside the library instead of
    // throwing.
    const bool isInLibrary =
        std::filesystem::equivalent(path.parent_path(), Folders::Data(), ignored);
    const bool isBackup = isInLibrary && FileSaver::IsBackup(path);
    // Must follow Replace, which has just begun the map as a new one and cleared the file and name
    // set below.
    Undo::Instance->BeginMap(Undo::Opened::FromItsFile, isBackup ? path : Path());
    // A backup is not claimed, so saving it creates a file and leaves the backup alone.
    if (isInLibrary && !isBackup) {
        _ownFile = path;
        _ownName = map->name;
    }
}

void MapLoaderHelper::Replace(const MapData& map) {
    OnReplacing.Raise();
    Undo& undo = *Undo::Instance;
    undo.Autosave();
    // An editor with no elements and no history has nothing worth an undo step.
    if (!ConstructorManager::Instance->Elements().empty() || undo.CanUndo() || undo.CanRedo())
        undo.Remember();
    ConstructorManager::Instance->SetMapData(map);
    undo.BeginMap(Undo::Opened::New);
    _ownFile.clear();
    _ownName.clear();
}

} // namespace MapConstructor
