#include "Map/Elements/Undo.h"

#include "App/ProjectKeys.h"
#include "Engine/Scene/Time.h"
#include "Map/Elements/ConstructorManager.h"
#include "Map/File/FileSaver.h"

namespace MapConstructor::UndoSystem {

void Undo::Remember() {
    if (std::ssize(_undoList) >= ProjectKeys::UNDO_ACTIONS_COUNT)
        _undoList.erase(_undoList.begin());
    _undoList.push_back(ConstructorManager::Instance->GetMapData());
    _redoList.clear();
    Autosave(_undoList.back());
}

void Undo::Autosave(const MapData& map) {
    if (Time::Now() - _lastTimeSaved < SAVE_INTERVAL)
        return;
    _lastTimeSaved = Time::Now();
    if (!map.elements.empty())
        FileSaver::SaveToPersistentAsync(AUTOSAVE_NAME, map, FileSaver::Overwrite::Yes);
}

void Undo::Restore(std::vector<MapData>& from, std::vector<MapData>& to) {
    if (from.empty())
        return;
    OnBeforePerformed.Raise();
    const MapData snapshot = std::move(from.back());
    from.pop_back();
    to.push_back(ConstructorManager::Instance->GetMapData());
    ConstructorManager::Instance->SetMapData(snapshot);
    OnAfterPerformed.Raise();
}

} // namespace MapConstructor::UndoSystem
