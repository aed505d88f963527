/*
 * Keeps the list of checkpoints and the index of the last one taken, and derives from the two
 * which gates are visible. A checkpoint's index equals its position in the list, so adding appends
 * and removing renumbers. Changes to the list or the progress go through UpdateCheckpoints, and
 * the events tell listeners about them.
 */
#include "Race/Checkpoints/CheckpointManager.h"

#include "Map/Editor/ConstructorTestManager.h"
#include "Race/Checkpoints/Checkpoint.h"

using MapConstructor::ConstructorOnly;

namespace Checkpoints {

void CheckpointManager::OnFirstFrame() {
    if (const auto& tester = ConstructorTester::ConstructorTestManager::Instance)
        tester->OnEnable.Subscribe(*this, [this] { SetActiveCheckpoint(NONE_TAKEN); });
    SetActiveCheckpoint(ConstructorOnly::IsInConstructor() ? NONE_TAKEN : _activeCheckpoint);
}

void CheckpointManager::AddCheckpoint(Checkpoint& checkpoint) {
    checkpoint._index = CheckpointsCount();
    _checkpoints.emplace_back(checkpoint);
    UpdateCheckpoints();
    OnCheckpointsChanged.Raise();
}

void CheckpointManager::RemoveCheckpoint(Checkpoint& checkpoint) {
    // Nothing is erased when the checkpoint is not in the list, as after Clear, and then no event
    // goes out.
    if (std::erase(_checkpoints, &checkpoint) == 0)
        return;
    for (size_t index = 0; index < _checkpoints.size(); ++index)
        _checkpoints[index]->_index = int(index);
    UpdateCheckpoints();
    OnCheckpointsChanged.Raise();
}

void CheckpointManager::TakeCheckpoint(Checkpoint& checkpoint) {
    // With index 2 taken, 0 to 2 are ignored and 3 counts; from NONE_TAKEN, which is -1, any index
    // counts.
    if (_activeCheckpoint >= checkpoint.Index())
        return;
    // Set before the events, so listeners already see the new progress.
    SetActiveCheckpoint(checkpoint.Index());
    OnCheckpointTake.Raise(checkpoint);
    if (checkpoint.IsLast()) {
        OnFinish.Raise();
        OnFinishStatic.Raise();
    }
    UpdateCheckpoints();
}

void CheckpointManager::ComeBackToFinish() {
    if (IsFinished() || !CourseStands())
        return;
    SetActiveCheckpoint(CheckpointsCount() - 1);
    OnFinish.Raise();
    OnFinishStatic.Raise();
}

Checkpoint* CheckpointManager::GetCheckpoint(int index) const {
    return index >= 0 && index < CheckpointsCount() ? _checkpoints[size_t(index)].Get() : nullptr;
}

Object* CheckpointManager::GetActiveCheckpoint() const {
    const Checkpoint* active = GetCheckpoint(_activeCheckpoint);
    return active ? &active->GetObject() : _reservPosition.Get();
}

void CheckpointManager::SetActiveCheckpoint(int index) {
    _activeCheckpoint = index;
    UpdateCheckpoints();
}

void CheckpointManager::Clear() {
    // The list is emptied first: a RemoveCheckpoint call during the destruction then finds nothing
    // to erase and cannot disturb this loop.
    for (const Ref<Checkpoint>& checkpoint : std::exchange(_checkpoints, {}))
        checkpoint->GetObject().Destroy();
    SetActiveCheckpoint(0);
    OnCheckpointsChanged.Raise();
}

void CheckpointManager::ResetCheckpoints() {
    SetActiveCheckpoint(ConstructorOnly::IsInConstructor() ? NONE_TAKEN : 0);
    // Setting the progress may have just hidden all but the next one, so this has to follow it.
    for (const Ref<Checkpoint>& checkpoint : _checkpoints)
        checkpoint->GetObject().SetActive(true);
}

void CheckpointManager::UpdateCheckpoints() {
    // With index 0 taken only checkpoint 1 is shown; once the last is taken, none is.
    for (const Ref<Checkpoint>& checkpoint : _checkpoints)
        checkpoint->GetObject().SetActive(_activeCheckpoint == NONE_TAKEN ||
                                          checkpoint->Index() == _activeCheckpoint + 1);
    _initialized = true;
}

} // namespace Checkpoints
