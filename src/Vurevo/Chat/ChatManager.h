// The room's chat: sends what the player types, and keeps the last lines for as long as the player
// stays in the room, from the lobby into the race.
#pragma once

#include "Engine/Multiplayer/Network.h"
#include "Engine/Scene/Service.h"

#include <deque>
#include <set>

struct IdMessage {
    std::string str; // rich text
    uint32_t id = 0;
};

class ChatManager final : public PersistentService<ChatManager> {
public:
    static constexpr int ChatEventCode = 6;
    static constexpr size_t MAX_LINES = 30;

    // After every new line.
    static inline Event<> OnReceived;

    // To everybody, or after "@Nickname " to that player alone. A private line to a player whose
    // link has dropped is not sent, and a line here says so: false then.
    bool Send(std::string_view message);

    // Oldest first; their ids count up by one.
    const std::deque<IdMessage>& Messages() const { return _messageQueue; }
    size_t QueueSize() const { return _messageQueue.size(); }

private:
    void OnInstalled() override;

    void OnEvent(const Network::RoomEvent& event);
    void OnPlayerEntered(const Net::Player& player);
    void OnPlayerLeft(const Net::Player& player);
    void Append(std::string line);

    std::deque<IdMessage> _messageQueue;
    std::set<std::string> _leftPlayers; // already announced
    uint32_t _currentId = 0;
};
