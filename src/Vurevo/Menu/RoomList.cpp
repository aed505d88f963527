/*
 * Keeps a menu's list of joinable rooms in step with the network. Each update is merged by name
 * into a cache, the cache is filtered, and the entries on screen are rebuilt from it, reusing
 * those whose rooms are still there. Pressing an entry only remembers its room's name; the join
 * button then hands the name of the highlighted entry's room to the session. Updates are followed
 * only between enabling and disabling.
 */
#include "Vurevo/Menu/RoomList.h"

#include "App/GameMode.h"
#include "App/ProjectKeys.h"
#include "Core/Text.h"
#include "Engine/Assets/Strings.h"
#include "Vurevo/Session/SessionManager.h"

using namespace ProjectKeys;

namespace {

constexpr size_t LONGEST_DESCRIPTION = 120;

// A master can lower the capacity below the number of those who are there.
bool HasPlace(const Net::RoomInfo& room) {
    return room.playerCount < room.settings.capacity;
}

// A full room passes, since it stays in the list. So does a room without a mode: an empty optional
// differs from FreeDrive.
bool IsJoinable(const Net::RoomInfo& room) {
    return room.settings.open && room.settings.visible && !room.removed &&
           room.properties.Get<GameMode>(GAME_MODE_KEY) != GameMode::FreeDrive;
}

std::string DescribeMode(const Net::Properties& room) {
    const std::optional<GameMode> mode = room.Get<GameMode>(GAME_MODE_KEY);
    // A missing mode equals neither of the two compared here, so such a room ends up as "?".
    if (mode == GameMode::Procedural)
        return Strings::Get("menu.generated");
    if (mode != GameMode::CustomMap)
        return "?";
    return fmt::format("{} | {} - {}", Strings::Get("menu.custom"),
                       room.Get<std::string>(MAP_NAME_KEY, ""),
                       room.Get<std::string>(MAP_AUTHOR_KEY, ""));
}

} // namespace

void RoomUI::Check(const Net::RoomInfo& room, RoomList& list) {
    info = room;
    roomList = list;
    maxPlayers->SetText(fmt::format("{} / {}", room.playerCount, room.settings.capacity));
    roomName->SetText(
        Text::Truncate(room.name + " | " + DescribeMode(room.properties), LONGEST_DESCRIPTION));
    GetObject().Require<Ui::Button>().SetInteractable(HasPlace(room));
}

void RoomUI::JoinRoom() {
    roomList->SelectRoom(*this);
}

void RoomList::OnEnabled() {
    Network::OnRoomListChanged.Subscribe(*this, &RoomList::OnRoomListUpdate);
    Rebuild();
}

void RoomList::OnDisabled() {
    Network::OnRoomListChanged.Unsubscribe(*this);
    // With the cache empty, the rebuild destroys all the entries, and the next showing starts from
    // what the network reports then.
    _cachedRoomList.clear();
    Rebuild();
}

void RoomList::OnRoomListUpdate(const std::vector<Net::RoomInfo>& changed) {
    for (const Net::RoomInfo& room : changed) {
        const auto known =
            std::find_if(_cachedRoomList.begin(), _cachedRoomList.end(),
                         [&room](const auto& other) { return other.name == room.name; });
        if (known != _cachedRoomList.end())
            *known = room;
        else
            _cachedRoomList.push_back(room);
    }
    // Filtering comes after the merge, so that a known room which was closed, hidden or removed
    // first overwrites its old copy and then goes.
    std::erase_if(_cachedRoomList, std::not_fn(IsJoinable));
    Rebuild();
}

// A room keeps its entry, so that an update between a press and its release does not lose the tap.
void RoomList::Rebuild() {
    std::vector<Net::RoomInfo> rooms = _cachedRoomList;
    // Rooms with a free place come first, and both groups keep the cache's order: A 8/8, B 2/8, C
    // 8/8, D 1/8 are shown as B, D, A, C.
    std::stable_partition(rooms.begin(), rooms.end(), HasPlace);
    auto old = std::exchange(_roomListEntries, {});
    for (const Net::RoomInfo& room : rooms) {
        // Extracting takes the entry out of the old map, so whatever is left there after the loop
        // belongs to rooms that are gone.
        const auto kept = old.extract(room.name);
        RoomUI& entry = kept ? *kept.mapped() : _setup.entryTemplate(*_setup.roomsContent);
        entry.Check(room, *this);
        // The map does not hold this entry yet, so its size is the entry's position, starting at
        // 0.
        entry.GetObject().SetSiblingIndex(_roomListEntries.size());
        _roomListEntries[room.name] = entry;
    }
    for (const auto& gone : old)
        gone.second->GetObject().Destroy();
    RefreshHighlights();
    _setup.noRoomsText->SetActive(rooms.empty());
}

void RoomList::SelectRoom(const RoomUI& room) {
    _lastSelectedRoomName = room.info.name;
    RefreshHighlights();
}

void RoomList::RefreshHighlights() {
    // When the selected room is no longer listed this stays null and hides the join button. The
    // name is kept, so the selection returns if the room does.
    _selectedRoom = nullptr;
    for (const auto& [name, entry] : _roomListEntries) {
        entry->outline->SetActive(name == _lastSelectedRoomName);
        if (name == _lastSelectedRoomName)
            _selectedRoom = entry;
    }
    _setup.joinButton->SetActive(bool(_selectedRoom));
}

void RoomList::JoinRoom() {
    if (_selectedRoom)
        SessionManager::Instance->JoinSelectedRoom(_selectedRoom->info.name);
}
