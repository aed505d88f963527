#include "Race/Hud/RaceLabels.h"

#include "App/ProjectKeys.h"
#include "Engine/Multiplayer/Network.h"
#include "Race/Checkpoints/CheckpointManager.h"
#include "Race/Places/RaceTimer.h"

std::string Checkpoints::CheckpointText::CurrentText() const {
    const CheckpointManager& manager = *CheckpointManager::Instance;
    return fmt::format("{}/{}", manager.ActiveCheckpoint() + 1, manager.CheckpointsCount());
}

// The master ranks the room a moment after the race begins; until then there is no place to show.
std::string RacePlace::PlaceText::CurrentText() const {
    const int32_t place = Network::LocalPlayer().properties.Get(ProjectKeys::racePlaceKey, 0);
    return place > 0 ? std::to_string(place) : UNRANKED;
}

std::string RaceTimer::Timer::CurrentText() const {
    return RaceTimerManager::Instance->GetTimeFormated();
}
