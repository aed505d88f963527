// The editor's undo, by snapshots of the whole map, and its automatic backup.
#pragma once

#include "Core/Event.h"
#include "Core/Files.h"
#include "Engine/Scene/Service.h"
#include "Map/File/MapData.h"

#include <memory>

namespace MapConstructor::UndoSystem {

// The backup holds the map as it is after the latest change: it is written at the end of each frame
// that changed the map, one write at a time, and the last one lands even when the editor goes. Each
// map that is edited has a backup of its own, so starting on another map never overwrites the work
// on the one before. A map that is the same as its saved file needs none.
class Undo : public SceneService<Undo> {
public:
    // Call before every change of the map.
    void Remember();
    // Call after a change that Remember did not see coming: the end of a drag, a text typed.
    void Changed() { _changed = true; }
    // Both destroy every element and build them anew.
    void PerformUndo() { Restore(_undoList, _redoList); }
    void PerformRedo() { Restore(_redoList, _undoList); }

    bool CanUndo() const { return !_undoList.empty(); }
    bool CanRedo() const { return !_redoList.empty(); }

    // Writes the backup now, if the map has changed since the last one.
    void Autosave();

    enum class Opened { New, FromItsFile };
    // Call once the scene holds another map, and the last one has had its Autosave. The map's
    // backup is `backup` when it was opened from one, and otherwise a new one, made at its first
    // change; until then, a map that was opened from a file needs none.
    void BeginMap(Opened opened, Path backup = {});
    // The map is now what its file holds, so its backup goes.
    void Saved(const MapData& map);

    const Path& BackupPath() const { return _backup; }

    Event<> OnBeforePerformed;
    Event<> OnAfterPerformed;

private:
    // The newest state of one backup that is still to be written. A write takes the newest there is
    // when it begins, so there are never more than two on their way, and no frame need come between
    // them.
    struct Unwritten;

    void OnLateFrame() override;

    void Restore(std::vector<MapData>& from, std::vector<MapData>& to);
    void WriteBackup(MapData map);
    void RemoveBackup();

    std::vector<MapData> _undoList; // oldest first
    std::vector<MapData> _redoList;

    bool _changed = false;
    std::optional<MapData> _saved;   // what the map's own file holds
    std::optional<MapData> _written; // what the backup holds, or is about to
    std::shared_ptr<Unwritten> _unwritten;
    bool _reportedFailure = false;
    Path _backup;
};

} // namespace MapConstructor::UndoSystem
