#include "Race/Checkpoints/Checkpoint.h"

#include "Race/Checkpoints/CheckpointManager.h"

namespace Checkpoints {

void Checkpoint::OnFirstFrame() {
    GetObject().SetRotation(YawOnly(GetObject().Rotation()));
    if (!_added)
        Add();
}

void Checkpoint::OnDestroy() {
    if (CheckpointManager::Instance)
        CheckpointManager::Instance->RemoveCheckpoint(*this);
}

void Checkpoint::Add() {
    if (!CheckpointManager::Instance)
        return;
    _added = true;
    CheckpointManager::Instance->AddCheckpoint(*this);
}

bool Checkpoint::IsLast() const {
    return CheckpointManager::Instance &&
           CheckpointManager::Instance->CheckpointsCount() == _index + 1;
}

} // namespace Checkpoints
