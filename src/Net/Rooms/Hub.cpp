#include "Net/Rooms/Hub.h"

#include "Core/Crypto.h"
#include "Core/Log.h"
#include "Core/PlayerSecret.h"
#include "Core/Text.h"

namespace Net {

namespace {

constexpr double CHORES_PERIOD = 0.25;
constexpr size_t ROOMS_PER_LISTING = 100;
constexpr size_t SHORTEST_SECRET = 16;

// A name goes into the log and onto other players' screens.
std::string CleanName(std::string_view name) {
    Require(name.size() <= Limits::NAME_BYTES, "a name is too long");
    std::string clean = Text::Repair(name);
    std::replace_if(
        clean.begin(), clean.end(), [](uint8_t byte) { return byte < ' '; }, ' ');
    Require(clean.size() <= Limits::NAME_BYTES, "a name is too long");
    return clean;
}

} // namespace

Hub::Hub(Outbox& outbox, Kind kind, AdminCheck isAdmin)
    : _outbox(outbox), _kind(kind), _isAdmin(std::move(isAdmin)) {
    if (_kind == Kind::Offline)
        _isAdmin = [](std::string_view) { return true; };
    else if (!_isAdmin)
        _isAdmin = [](std::string_view) { return false; };
}

bool Hub::Allowance::Spend(double amount, double now) {
    left = std::min(burst, left + (now - lastSpent) * perSecond) - amount;
    lastSpent = now;
    return left >= 0;
}

void Hub::Update(double now) {
    _now = now;
    for (auto next = _rooms.begin(); next != _rooms.end();) {
        Room& room = (next++)->second;
        room.Update(now);
        CloseIfOver(room);
    }
    if (now < _nextChores)
        return;
    _nextChores = now + CHORES_PERIOD;
    PublishListings();
    for (auto next = _clients.begin(); next != _clients.end();) {
        const Client& client = (next++)->second;
        if (!client.user && now - client.openedAt > Limits::HELLO_SECONDS)
            Expel(client.id, DisconnectCause::Timeout, "never said hello");
    }
}

void Hub::Open(ConnectionId id, std::string address) {
    Note(fmt::format("Connection {} from {} opened", id, address));
    _clients[id] = {.id = id, .address = std::move(address), .openedAt = _now};
}

void Hub::Receive(ConnectionId id, ByteSpan packet) {
    const auto found = _clients.find(id);
    if (found == _clients.end())
        return;
    try {
        Dispatch(found->second, packet);
    } catch (const Violation& violation) {
        Expel(id, DisconnectCause::BadTraffic, violation.what());
    }
}

void Hub::Closed(ConnectionId id, DisconnectCause cause) {
    Forget(id, cause, NameOf(cause));
}

void Hub::Dispatch(Client& client, ByteSpan packet) {
    Require(packet.size() <= Limits::MESSAGE_BYTES, "a message is too large");
    Require(_kind == Kind::Offline ||
                (client.messages.Spend(1, _now) && client.bytes.Spend(double(packet.size()), _now)),
            "flooding");

    if (IsStatePacket(packet)) {
        const auto states = ReadStates(packet);
        Require(states.has_value(), "malformed states");
        Require(client.room, "states outside a room");
        return client.room->Relay(client.actor, *states, _now);
    }
    auto request = DecodeRequest(packet);
    Require(request.has_value(), "malformed message");
    Require(std::holds_alternative<Ask::Hello>(*request) != client.user.has_value(),
            "hello must come first, and once");
    std::visit([&](auto& content) { Handle(client, std::move(content)); }, *request);
}

void Hub::Handle(Client& client, Ask::Hello request) {
    Require(!request.userId.empty(), "no user id");
    Require(request.secret.size() >= SHORTEST_SECRET && request.secret.size() <= Limits::NAME_BYTES,
            "bad secret");
    Require(request.idProof.size() <= Limits::NAME_BYTES, "bad proof");
    client.idProven =
        _kind == Kind::Offline || PlayerSecret::Proves(request.idProof, request.userId);
    client.user = {CleanName(request.userId), request.secret, CleanName(request.nickname)};
    Send(client, Tell::Welcome{_now, int(_clients.size())});
}

void Hub::Handle(Client& client, Ask::Time request) {
    Send(client, Tell::Time{request.clientTime, _now, int(_clients.size())}, Delivery::Unreliable);
}

void Hub::Handle(Client& client, Ask::Rename request) {
    client.user->nickname = CleanName(request.nickname);
    if (client.room)
        client.room->Rename(client.actor, client.user->nickname);
}

void Hub::Handle(Client& client, Ask::JoinLobby) {
    Require(!client.room, "already in a room");
    // The whole list costs the server as much as many messages do.
    Require(_kind == Kind::Offline || client.messages.Spend(Limits::MESSAGES_PER_SECOND / 4, _now),
            "flooding");
    PublishListings();
    _lobby.insert(client.id);
    Send(client, Tell::JoinedLobby{});
    std::vector<RoomInfo> rooms;
    for (const std::string& name : _listed)
        rooms.push_back(_rooms.at(name).Info());
    SendListings({client.id}, rooms);
}

void Hub::Handle(Client& client, Ask::LeaveLobby) {
    _lobby.erase(client.id);
}

void Hub::Handle(Client& client, Ask::CreateRoom request) {
    Require(!client.room, "already in a room");
    const std::string name =
        request.name.empty() ? Crypto::ToHex(Crypto::RandomBytes(8)) : CleanName(request.name);
    if (_rooms.contains(name))
        return Send(client, Tell::Refused{RoomError::NameTaken, true});
    if (_rooms.size() >= Limits::ROOMS)
        return Send(client, Tell::Refused{RoomError::TooManyRooms, true});
    Room& room =
        _rooms.try_emplace(name, name, std::move(request.options), _outbox, _isAdmin).first->second;
    Note(fmt::format("Room \"{}\" opened by connection {}", name, client.id));
    Enter(client, room);
}

void Hub::Handle(Client& client, Ask::JoinRoom request) {
    Require(!client.room, "already in a room");
    const auto found = _rooms.find(request.name);
    if (found == _rooms.end())
        return Send(client, Tell::Refused{RoomError::NoSuchRoom});
    Room& room = found->second;
    if (const auto error = room.Refusal(*client.user, request.rejoin))
        return Send(client, Tell::Refused{*error});

    // The player may notice a broken connection before the server does.
    if (const ConnectionId stale = room.ConnectionOf(client.user->userId)) {
        Client& old = _clients.at(stale);
        std::exchange(old.room, nullptr)->Depart(old.actor, true, _now);
        Expel(stale, DisconnectCause::Replaced, "its player came back over another");
    }
    Enter(client, room);
}

// Fills the fullest room first, so that players meet.
void Hub::Handle(Client& client, Ask::JoinAnyRoom request) {
    Require(!client.room, "already in a room");
    Room* best = nullptr;
    int mostPlayers = -1;
    for (auto& [name, room] : _rooms) {
        const RoomInfo info = room.Info();
        if (info.settings.visible && info.playerCount > mostPlayers &&
            info.properties.Matches(request.wanted) && !room.Refusal(*client.user, false)) {
            best = &room;
            mostPlayers = info.playerCount;
        }
    }
    if (best)
        Enter(client, *best);
    else
        Handle(client, Ask::CreateRoom{.options = std::move(request.options)});
}

void Hub::Handle(Client& client, Ask::LeaveRoom) {
    Require(client.room, "not in a room");
    Exit(client, false);
    Send(client, Tell::LeftRoom{});
}

template <class RoomRequest>
void Hub::Handle(Client& client, RoomRequest request) {
    Require(client.room, "not in a room");
    client.room->Handle(client.actor, std::move(request));
}

void Hub::Enter(Client& client, Room& room) {
    _lobby.erase(client.id);
    client.room = &room;
    client.actor = room.Admit(client.id, *client.user, client.idProven);
}

void Hub::Exit(Client& client, bool mayReturn) {
    if (Room* room = std::exchange(client.room, nullptr)) {
        room->Depart(client.actor, mayReturn, _now);
        CloseIfOver(*room);
    }
}

void Hub::Expel(ConnectionId id, DisconnectCause cause, std::string_view why) {
    if (_kind == Kind::Offline)
        Log::Error("The offline room refused a message: {}", why);
    _outbox.Close(id, cause);
    Forget(id, cause, why);
}

void Hub::Forget(ConnectionId id, DisconnectCause cause, std::string_view why) {
    const auto found = _clients.find(id);
    if (found == _clients.end())
        return;
    Note(fmt::format("Connection {} from {} closed: {}", id, found->second.address, why));
    Exit(found->second, cause == DisconnectCause::Timeout);
    _lobby.erase(id);
    _clients.erase(found);
}

void Hub::CloseIfOver(const Room& room) {
    if (!room.IsOver(_now))
        return;
    const std::string name = room.Name();
    Note(fmt::format("Room \"{}\" closed", name));
    _rooms.erase(name);
}

void Hub::PublishListings() {
    std::vector<RoomInfo> changed;
    for (auto& [name, room] : _rooms) {
        if (!room.TakeListingChange())
            continue;
        if (RoomInfo info = room.Info(); info.settings.visible) {
            _listed.insert(name);
            changed.push_back(std::move(info));
        } else if (_listed.erase(name)) {
            changed.push_back({.name = name, .removed = true});
        }
    }
    std::erase_if(_listed, [&](const std::string& name) {
        if (_rooms.contains(name))
            return false;
        changed.push_back({.name = name, .removed = true});
        return true;
    });
    if (!changed.empty() && !_lobby.empty())
        SendListings(_lobby, changed);
}

// An empty list is sent too: it tells a newcomer that there are no rooms.
void Hub::SendListings(const std::set<ConnectionId>& to, const std::vector<RoomInfo>& rooms) {
    std::span<const RoomInfo> rest = rooms;
    do {
        const auto part = rest.first(std::min(rest.size(), ROOMS_PER_LISTING));
        const Bytes packet = EncodeNotice(Tell::RoomList{{part.begin(), part.end()}});
        for (const ConnectionId id : to)
            _outbox.Send(id, packet, Delivery::Reliable);
        rest = rest.subspan(part.size());
    } while (!rest.empty());
}

void Hub::Send(const Client& client, Notice notice, Delivery delivery) {
    _outbox.Send(client.id, EncodeNotice(std::move(notice)), delivery);
}

void Hub::Note(const std::string& line) const {
    if (_kind == Kind::Server)
        Log::Write(Log::Level::Info, line);
}

} // namespace Net
