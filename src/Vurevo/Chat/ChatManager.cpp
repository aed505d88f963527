#include "Vurevo/Chat/ChatManager.h"

#include "App/TextFilter.h"
#include "Engine/Assets/Strings.h"
#include "Vurevo/Chat/ChatLines.h"

void ChatManager::OnInstalled() {
    Network::OnRoomEvent.Subscribe(*this, &ChatManager::OnEvent);
    Network::OnPlayerEntered.Subscribe(*this, &ChatManager::OnPlayerEntered);
    Network::OnPlayerLeft.Subscribe(*this, &ChatManager::OnPlayerLeft);
    Network::OnLeftRoom.Subscribe(*this, [this] {
        _leftPlayers.clear();
        _messageQueue.clear();
    });
}

// Those whose link has dropped are still addressed, so that a line meant for one of them never
// goes out to everybody.
bool ChatManager::Send(std::string_view message) {
    if (message.empty())
        return true;
    const std::string text = TextFilter::Censor(message);
    const Net::Player& sender = Network::LocalPlayer();
    const Net::Player* addressee = ChatLines::FindAddressee(text, Network::Members());
    if (addressee && addressee->inactive) {
        Append(ChatLines::Away(addressee->nickname, Strings::Get("chat.away")));
        return false;
    }
    const std::string line = ChatLines::Compose(sender, addressee, text);
    if (addressee)
        Network::RaiseEventFor({addressee->actorNumber, sender.actorNumber}, ChatEventCode, line);
    else
        Network::RaiseEvent(ChatEventCode, line, Net::Receivers::All);
    return true;
}

void ChatManager::OnEvent(const Network::RoomEvent& event) {
    const Net::Player* sender = Network::FindPlayer(event.sender);
    if (event.code != ChatEventCode || !sender)
        return;
    // Content that is no text has nothing to show: it is dropped, not shown as an empty line.
    const auto* received = event.content.If<std::string>();
    if (!received)
        return;
    if (auto line = ChatLines::Sanitize(*received, *sender, Network::Players()))
        Append(std::move(*line));
}

void ChatManager::OnPlayerEntered(const Net::Player& player) {
    _leftPlayers.erase(player.nickname);
    Append(ChatLines::Joined(player.nickname, Strings::Get("chat.joined")));
}

// A player whose link has dropped has not left: the room keeps its place, and the lists show it
// away. It is said to have left once it leaves, or once the room gives up on it.
void ChatManager::OnPlayerLeft(const Net::Player& player) {
    if (!player.inactive && _leftPlayers.insert(player.nickname).second)
        Append(ChatLines::Left(player.nickname, Strings::Get("chat.left")));
}

void ChatManager::Append(std::string line) {
    _messageQueue.push_back({std::move(line), _currentId++});
    if (_messageQueue.size() > MAX_LINES)
        _messageQueue.pop_front();
    OnReceived.Raise();
}
