/*
 * Keeps snapshots of the whole map in two lists and writes the current map to a backup file in the
 * background. A change only sets _changed; OnLateFrame then runs Autosave, which compares the map
 * with _saved and _written and either removes the backup, does nothing or calls WriteBackup. Maps
 * pass to the background write through an Unwritten, which both sides share under its mutex.
 */
#include "Map/Elements/Undo.h"

#include "App/ProjectKeys.h"
#include "Core/Log.h"
#include "Engine/Assets/Strings.h"
#include "Map/Elements/ConstructorManager.h"
#include "Map/File/FileSaver.h"
#include "Map/File/MapAlert.h"

#include <mutex>

namespace MapConstructor::UndoSystem {

void Undo::Remember() {
    // Makes room before adding: at UNDO_ACTIONS_COUNT snapshots the oldest one goes.
    if (std::ssize(_undoList) >= ProjectKeys::UNDO_ACTIONS_COUNT)
        _undoList.erase(_undoList.begin());
    _undoList.push_back(ConstructorManager::Instance->GetMapData());
    _redoList.clear();
    Changed();
}

// Undo and redo are this one step with the lists swapped: the current map goes onto `to`, and the
// newest snapshot of `from` into the scene.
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

struct Undo::Unwritten {
    explicit Unwritten(Path file) : file(std::move(file)) {}

    const Path file;
    std::mutex mutex;
    std::optional<MapData> map; // none once a write has taken it
};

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
    WriteBackup(std::move(map));
}

void Undo::WriteBackup(MapData map) {
    if (_backup.empty())
        _backup = FileSaver::GetAvailableFileName(FileSaver::BACKUP_NAME);
    if (!_unwritten || _unwritten->file != _backup)
        _unwritten = std::make_shared<Unwritten>(_backup);
    const std::lock_guard lock(_unwritten->mutex);
    // A write that is on its way but has not begun takes this one.
    if (std::exchange(_unwritten->map, std::move(map)))
        return;
    // Shares ownership of the Unwritten, so that it outlives the reset in BeginMap. The lock is
    // let go before the packing, so WriteBackup need not wait for that.
    const auto take = [unwritten = _unwritten] {
        std::unique_lock lock(unwritten->mutex);
        const std::optional<MapData> map = std::exchange(unwritten->map, {});
        lock.unlock();
        if (!map)
            throw std::logic_error("A backup was written twice");
        return FileSaver::PackMapContent(map->ToJson());
    };
    Files::WriteInBackground(_backup, take, [self = Ref<Undo>(this)](std::error_code error) {
        if (!self)
            return;
        // One popup for a whole run of failures; the next success arms it again.
        if (error && !std::exchange(self->_reportedFailure, true))
            MapAlert::SaveError(fmt::format("File is not saved. {}.", error.message()));
        if (!error)
            self->_reportedFailure = false;
    });
}

void Undo::RemoveBackup() {
    _written.reset();
    if (_backup.empty())
        return;
    // A write still on its way would bring the file back after its removal.
    Files::FinishWrites();
    std::error_code error;
    if (std::filesystem::remove(_backup, error))
        Log::Info("Removed the backup '{}', which the saved map holds",
                  _backup.filename().string());
}

void Undo::BeginMap(Opened opened, Path backup) {
    // What the last map's backup still waits for stays its own.
    _unwritten.reset();
    MapData map = ConstructorManager::Instance->GetMapData();
    _saved.reset();
    _written.reset();
    // An opened backup already holds this map, so nothing is written until the map differs from
    // it.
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

} // namespace MapConstructor::UndoSystem
