#include "Race/Hud/RaceLabels.h"

#include "App/ProjectKeys.h"
#include "Engine/Multiplayer/Network.h"
#include "Race/Checkpoints/CheckpointManager.h"
#include "Race/Places/RaceTimer.h"

std::string Checkpoints::CheckpointText::CurrentText() const {
    const CheckpointManager& manager = *CheckpointManager::Instance;
    return fmt::format("{}/{}", manager.ActiveCheckpoint() + 1, manager.CheckpointsCount());
}

std::string RacePlace::PlaceText::CurrentText() const {
    return std::to_string(Network::LocalPlayer().properties.Get(ProjectKeys::racePlaceKey, 0));
}

std::string RaceTimer::Timer::CurrentText() const {
    return RaceTimerManager::Instance->GetTimeFormated();
}
