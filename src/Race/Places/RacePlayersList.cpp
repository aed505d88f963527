/*
 * Builds the table afresh whenever it is enabled: it takes the room's members, sorts the pointers
 * by published place, and makes a row for each out of that player's room properties. Nothing here
 * updates a row afterwards, so later changes show when the table is next enabled.
 */
#include "Race/Places/RacePlayersList.h"

#include "App/NicknameMarkup.h"
#include "App/Ping/PingManager.h"
#include "App/ProjectKeys.h"
#include "Engine/Multiplayer/Network.h"
#include "Race/Checkpoints/CheckpointManager.h"

namespace RacePlace {

void PlayerElement::Initialize(std::string ping, const Net::Player& player,
                               std::string checkpoint) {
    _ping->SetText(std::move(ping));
    _playerName->SetRich(true);
    _playerName->SetText(ListedNickname(player));
    _checkpoint->SetText(std::move(checkpoint));
}

void SortByPlace(std::vector<const Net::Player*>& players) {
    const auto placeOf = [](const Net::Player* player) {
        // A missing place reads as 0 and is sorted as INT32_MAX, so places 2, 0, 1 come out as 1,
        // 2, 0.
        const int32_t place = player->properties.Get(ProjectKeys::racePlaceKey, 0);
        return place > 0 ? place : INT32_MAX;
    };
    std::ranges::stable_sort(players, {}, placeOf);
}

// Those whose link has dropped as well, greyed, while the room keeps their place.
void RacePlayersList::OnEnabled() {
    std::vector<const Net::Player*> players = Network::Members();
    SortByPlace(players);

    const auto& manager = Checkpoints::CheckpointManager::Instance;
    const int total = manager ? manager->CheckpointsCount() : 1;
    int row = 0;
    for (const Net::Player* player : players) {
        // The stored index counts from 0: index 2 of 8 shows as "3/8". Widening before the
        // addition keeps the largest int from overflowing.
        const int64_t taken = int64_t(player->properties.Get(ProjectKeys::checkIndexKey, 0)) + 1;
        _elementPrefab(*_content, ++row)
            .Initialize(std::to_string(PlayerPing::GetPingPropertie(*player)), *player,
                        fmt::format("{}/{}", taken, total));
    }
    _scrollRect->ScrollToStart();
}

} // namespace RacePlace
