#include "Map/Editor/MapLoaderHelper.h"

#include "Map/Elements/ConstructorManager.h"
#include "Map/Elements/Undo.h"
#include "Map/File/FileSaver.h"
#include "Map/File/MapAlert.h"
#include "Map/File/MapLoader.h"
#include "Map/Library/ImportedMapsList.h"

namespace MapConstructor {

void MapLoaderHelper::Save() {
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
    if (const Path path = std::exchange(ImportedMapsList::SelectedMapPath, {}); !path.empty())
        OnLoaded(path, FileSaver::LoadMapWithoutChecks(path));
}

void MapLoaderHelper::OnLoaded(const Path& path, const std::string& content) {
    if (const std::optional<MapData> map = MapLoader::ValidateMap(content, path))
        Replace(*map);
}

void MapLoaderHelper::Replace(const MapData& map) {
    OnReplacing.Raise();
    UndoSystem::Undo& undo = *UndoSystem::Undo::Instance;
    if (!ConstructorManager::Instance->Elements().empty() || undo.CanUndo() || undo.CanRedo())
        undo.Remember();
    ConstructorManager::Instance->SetMapData(map);
}

} // namespace MapConstructor
