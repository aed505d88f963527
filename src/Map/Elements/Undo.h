// The editor's undo, by snapshots of the whole map, and its autosave.
#pragma once

#include "Core/Event.h"
#include "Engine/Scene/Service.h"
#include "Map/File/MapData.h"

namespace MapConstructor::UndoSystem {

class Undo : public SceneService<Undo> {
public:
    static constexpr double SAVE_INTERVAL = 10; // seconds
    static constexpr const char* AUTOSAVE_NAME = "ConstructorBackup";

    // Call before every change of the map.
    void Remember();
    // Both destroy every element and build them anew.
    void PerformUndo() { Restore(_undoList, _redoList); }
    void PerformRedo() { Restore(_redoList, _undoList); }

    bool CanUndo() const { return !_undoList.empty(); }
    bool CanRedo() const { return !_redoList.empty(); }

    Event<> OnBeforePerformed;
    Event<> OnAfterPerformed;

private:
    void Restore(std::vector<MapData>& from, std::vector<MapData>& to);
    void Autosave(const MapData& map);

    std::vector<MapData> _undoList; // oldest first
    std::vector<MapData> _redoList;
    double _lastTimeSaved = 0;
};

} // namespace MapConstructor::UndoSystem
