// The rooms that can be joined, for as long as the list is shown.
#pragma once

#include "Engine/Ui/Button.h"
#include "Engine/Ui/Label.h"
#include "Net/RoomTypes.h"

class RoomList;

// One entry. It is on the entry's button.
class RoomUI : public Component {
public:
    RoomUI(Object& outline, Ui::Label& roomName, Ui::Label& maxPlayers)
        : outline(outline), roomName(roomName), maxPlayers(maxPlayers) {}

    void Check(const Net::RoomInfo& room, RoomList& list);
    // Selects the room; the list's own button joins it.
    void JoinRoom();

    Ref<Object> outline;
    Ref<Ui::Label> roomName, maxPlayers;
    Net::RoomInfo info;
    Ref<RoomList> roomList;
};

class RoomList : public Component {
public:
    struct Setup {
        Ref<Object> noRoomsText;
        Ref<Object> roomsContent;
        std::function<RoomUI&(Object& content)> entryTemplate;
        Ref<Object> joinButton;
    };

    explicit RoomList(Setup setup) : _setup(std::move(setup)) {}

    void SelectRoom(const RoomUI& room);
    void JoinRoom();

private:
    void OnEnabled() override;
    void OnDisabled() override;

    void OnRoomListUpdate(const std::vector<Net::RoomInfo>& changed);
    void Rebuild();
    void RefreshHighlights();

    Setup _setup;
    Ref<RoomUI> _selectedRoom;
    std::optional<std::string> _lastSelectedRoomName;
    std::vector<Net::RoomInfo> _cachedRoomList; // in the order they became known
    std::map<std::string, Ref<RoomUI>> _roomListEntries;
};
