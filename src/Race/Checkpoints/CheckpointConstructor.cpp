/*
 * Writes a checkpoint's place in the race order on its label, and again whenever the order
 * changes.
 */
#include "Race/Checkpoints/CheckpointConstructor.h"

#include "Engine/Ui/WorldLabel.h"
#include "Map/Elements/ConstructorOnly.h"
#include "Race/Checkpoints/Checkpoint.h"
#include "Race/Checkpoints/CheckpointManager.h"

using namespace Checkpoints;

namespace MapElements {

void CheckpointConstructor::OnFirstFrame() {
    if (!MapConstructor::ConstructorOnly::IsInGameplay() || !CheckpointManager::Instance)
        return;
    CheckpointManager::Instance->OnCheckpointsChanged.Subscribe(*this, [this] { ShowNumber(); });
    ShowNumber();
}

void CheckpointConstructor::ShowNumber() const {
    // Indices start at 0 and the numbers shown at 1, so the start line, index 0, reads "1".
    const int index = GetObject().GetInParents<Checkpoint>()->Index();
    GetObject().Require<Ui::WorldLabel>().SetText(std::to_string(index + 1));
}

} // namespace MapElements
