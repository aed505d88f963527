#include "Map/Elements/Undo.h"

#include "App/ProjectKeys.h"
#include "Core/Log.h"
#include "Engine/Assets/Strings.h"
#include "Map/Elements/ConstructorManager.h"
#include "Map/File/FileSaver.h"
#include "Map/File/MapAlert.h"

namespace MapConstructor::UndoSystem {

void Undo::Remember() {
    if (std::ssize(_undoList) >= ProjectKeys::UNDO_ACTIONS_COUNT)
        _undoList.erase(_undoList.begin());
    _undoList.push_back(ConstructorManager::Instance->GetMapData());
    _redoList.clear();
    Changed();
}

void Undo::Restore(std::vector<MapData>& from, std::vector<MapData>& to) {
    if (from.empty())
        return;
    OnBeforePerformed.Raise();
    const MapData snapshot = std::move(from.back());
    from.pop_back();
    to.push_back(ConstructorManager::Instance->GetMapData());
    ConstructorManager::Instance->SetMapData(snapshot);
    Changed();
    OnAfterPerformed.Raise();
}

void Undo::OnLateFrame() {
    if (std::exchange(_changed, false))
        Autosave();
}

void Undo::Autosave() {
    _changed = false;
    MapData map = ConstructorManager::Instance->GetMapData();
    if (_saved && map == *_saved)
        return RemoveBackup();
    // An empty map is no work to keep, and would hide the last backup that held some.
    if (map.elements.empty() || map == _written)
        return;
    _written = map;
    _unwritten = std::move(map);
    WriteBackup();
}

void Undo::WriteBackup() {
    if (_writing || !_unwritten)
        return;
    if (_backup.empty())
        _backup = FileSaver::GetAvailableFileName(FileSaver::BACKUP_NAME);
    _writing = true;
    FileSaver::SaveToPersistentAsync(
        _backup.stem().string(), *std::exchange(_unwritten, {}), FileSaver::Overwrite::Yes,
        [self = Ref<Undo>(this)](std::error_code error) {
            if (!self)
                return;
            self->_writing = false;
            if (error && !std::exchange(self->_reportedFailure, true))
                MapAlert::SaveError(fmt::format("File is not saved. {}.", error.message()));
            if (!error)
                self->_reportedFailure = false;
            self->WriteBackup();
        });
}

void Undo::RemoveBackup() {
    _unwritten.reset();
    _written.reset();
    if (_backup.empty())
        return;
    Files::FinishWrites();
    std::error_code error;
    if (std::filesystem::remove(_backup, error))
        Log::Info("Removed the backup '{}', which the saved map holds",
                  _backup.filename().string());
}

void Undo::BeginMap(Opened opened, Path backup) {
    // What the last map's backup still waits for is that map's, and goes to its file.
    if (_unwritten)
        FileSaver::SaveToPersistentAsync(_backup.stem().string(), *std::exchange(_unwritten, {}),
                                         FileSaver::Overwrite::Yes);
    MapData map = ConstructorManager::Instance->GetMapData();
    _saved.reset();
    _written.reset();
    if (!backup.empty())
        _written = std::move(map);
    else if (opened == Opened::FromItsFile)
        _saved = std::move(map);
    _backup = std::move(backup);
}

void Undo::Saved(const MapData& map) {
    _changed = false;
    _saved = map;
    RemoveBackup();
}

void Undo::OnDestroy() {
    if (_unwritten)
        FileSaver::SaveToPersistentAsync(_backup.stem().string(), *std::exchange(_unwritten, {}),
                                         FileSaver::Overwrite::Yes);
}

} // namespace MapConstructor::UndoSystem
