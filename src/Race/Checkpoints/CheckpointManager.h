// The checkpoints in race order, and how far the local player has come through them. Other
// players' progress arrives as player properties instead.
#pragma once

#include "Core/Event.h"
#include "Engine/Scene/Service.h"

namespace Checkpoints {

class Checkpoint;

class CheckpointManager : public SceneService<CheckpointManager> {
public:
    // The active checkpoint in the editor: none is taken, all are shown, and any may be the first.
    static constexpr int NONE_TAKEN = -1;

    // Where a car respawns while no checkpoint applies.
    explicit CheckpointManager(Ref<Object> reservPosition = {}) : _reservPosition(reservPosition) {}

    void AddCheckpoint(Checkpoint& checkpoint);
    void RemoveCheckpoint(Checkpoint& checkpoint);
    // Ignored unless it lies beyond the last one taken.
    void TakeCheckpoint(Checkpoint& checkpoint);
    // Back at a finish made before the game was started again: as finished, without the take.
    void ComeBackToFinish();

    // Null outside the list.
    Checkpoint* GetCheckpoint(int index) const;
    // Where to respawn: the last checkpoint taken, or else the reserve point, if there is one.
    Object* GetActiveCheckpoint() const;

    int CheckpointsCount() const { return int(_checkpoints.size()); }
    // A start, a gate and a finish at the least: with fewer the course is still being built.
    bool CourseStands() const { return CheckpointsCount() >= FEWEST_OF_A_COURSE; }
    static constexpr int FEWEST_OF_A_COURSE = 3;
    bool IsFinished() const { return CheckpointsCount() == _activeCheckpoint + 1; }
    bool Initialized() const { return _initialized; }

    // The index of the last one taken. A race begins with the start line, index 0, taken.
    int ActiveCheckpoint() const { return _activeCheckpoint; }
    void SetActiveCheckpoint(int index);

    // Destroys every checkpoint and goes back to the start.
    void Clear();
    // Goes back to the start and shows them all.
    void ResetCheckpoints();
    // Shows the next one alone, or all while none is taken.
    void UpdateCheckpoints();

    Event<Checkpoint&> OnCheckpointTake;
    Event<> OnCheckpointsChanged;
    Event<> OnFinish;
    // Right after OnFinish, for listeners that outlive the scene.
    static inline Event<> OnFinishStatic;

private:
    void OnFirstFrame() override;

    Ref<Object> _reservPosition;
    std::vector<Ref<Checkpoint>> _checkpoints;
    int _activeCheckpoint = 0;
    bool _initialized = false;
};

} // namespace Checkpoints
