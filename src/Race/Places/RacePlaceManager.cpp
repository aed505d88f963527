#include "Race/Places/RacePlaceManager.h"

#include "App/ProjectKeys.h"
#include "Engine/Multiplayer/NetView.h"
#include "Race/Checkpoints/Checkpoint.h"
#include "Race/Checkpoints/CheckpointManager.h"
#include "Vehicle/VehicleController.h"
#include "Vehicle/VehicleScene.h"

using namespace ProjectKeys;
using Checkpoints::CheckpointManager;

namespace RacePlace {
namespace {

// Nothing for a player who has no progress, or who is still racing with no car to show. One who
// has finished holds the place published for him, car or not.
std::optional<PlayerStruct> Standing(int actorNumber) {
    const Net::Player* player = Network::FindPlayer(actorNumber);
    if (!player)
        return std::nullopt;
    const auto checkpoint = player->properties.Get<int32_t>(checkIndexKey);
    if (!checkpoint)
        return std::nullopt;

    PlayerStruct standing{actorNumber, std::clamp(*checkpoint, 0, INT32_MAX - 1)};
    const auto* next = CheckpointManager::Instance->GetCheckpoint(standing.checkpoint + 1);
    if (!next) {
        standing.place = player->properties.Get(racePlaceKey, PlayerStruct::STILL_RACING - 1);
        return standing;
    }
    const auto viewId = player->properties.Get<int32_t>(vehicleIdKey);
    const NetView* car = viewId ? NetView::Find(*viewId) : nullptr;
    if (!car)
        return std::nullopt;
    standing.distance = SqrLength(next->GetObject().Position() - car->GetObject().Position());
    return standing;
}

} // namespace

std::vector<int> RacePlaceManager::Racers() {
    std::erase_if(_racers, [](int actor) { return !Network::FindPlayer(actor); });
    // A master who took over from one whose link dropped finds him here too.
    for (const Net::Player* player : Network::Members())
        if (std::ranges::find(_racers, player->actorNumber) == _racers.end())
            _racers.push_back(player->actorNumber);
    return _racers;
}

void Rank(std::vector<PlayerStruct>& players) {
    std::stable_sort(players.begin(), players.end(), [](const auto& a, const auto& b) {
        return std::tie(a.place, b.checkpoint, a.distance) <
               std::tie(b.place, a.checkpoint, b.distance);
    });
}

void RacePlaceManager::SetProps() {
    const VehicleController* car = VehicleScene::ActiveVehicle();
    if (!car || !Network::IsConnectedAndReady())
        return;
    const Net::Properties& published = Network::LocalPlayer().properties;
    const int checkpoint = CheckpointManager::Instance->ActiveCheckpoint();
    const int viewId = car->GetObject().Require<NetView>().Id();

    Net::Properties update;
    // Online it never falls, for a rejoin restores from it. Offline one room sees many levels.
    const int known = published.Get(checkIndexKey, INT32_MIN);
    if (known < checkpoint || (Network::IsOffline() && known != checkpoint))
        update.Set(checkIndexKey, checkpoint);
    if (published.Get<int32_t>(vehicleIdKey) != viewId)
        update.Set(vehicleIdKey, viewId);
    if (!update.IsEmpty())
        Network::SetLocalPlayerProperties(std::move(update));
}

Routine RacePlaceManager::PlaceLoop() {
    while (true) {
        co_await Wait::NextFrame();
        Log::Guard("publishing the race progress", SetProps);
        co_await Wait::NextFrame();
        // Online the master builds its course only when the room has taken the seed, perhaps
        // after the others have started: without it, everyone would seem to have finished.
        if (Network::IsMaster() && Network::IsConnectedAndReady() &&
            CheckpointManager::Instance->CourseStands())
            co_await RankRoom();
        co_await Wait::RealSeconds(UPDATE_INTERVAL);
    }
}

// Everyone is measured in the same frame: a frame apart, at racing speed, is more than a photo
// finish. Those with nothing to measure yet come last, so that no two players hold one place.
Routine RacePlaceManager::RankRoom() {
    std::vector<PlayerStruct> standings, unmeasured;
    for (const auto& [actor, result] : _finished)
        if (!Standing(actor))
            standings.push_back(result);
    for (const int actor : Racers())
        if (const std::optional<PlayerStruct> standing = Standing(actor))
            standings.push_back(*standing);
        else if (!_finished.contains(actor))
            unmeasured.push_back({.player = actor, .checkpoint = -1});
    Rank(standings);
    standings.insert(standings.end(), unmeasured.begin(), unmeasured.end());

    int32_t place = 0;
    for (const PlayerStruct& standing : standings) {
        co_await Wait::NextFrame();
        ++place;
        if (standing.place == PlayerStruct::STILL_RACING)
            _finished.erase(standing.player);
        else
            _finished[standing.player] = {standing.player, standing.checkpoint, 0, place};
        const Net::Player* player = Network::FindPlayer(standing.player);
        if (player && Network::IsMaster() && player->properties.Get<int32_t>(racePlaceKey) != place)
            Network::SetPlayerProperties(*player, {{racePlaceKey, place}});
    }
}

} // namespace RacePlace
