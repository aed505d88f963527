/*
 * Runs the connections, rooms and lobby of a server or of an offline game, driven through Open,
 * Receive, Closed and Update. A packet goes from Receive to Dispatch, which charges for it and
 * picks a Handle overload; requests about play pass on to the client's room. A broken rule throws,
 * and Receive turns that into an expulsion, while an ordinary refusal goes back as a notice.
 * Everything reads the time that Update last stored. Clients hold pointers to their rooms, so
 * rooms are destroyed in one place, CloseIfOver.
 */
#include "Net/Rooms/Hub.h"

#include "Core/Crypto.h"
#include "Core/Log.h"
#include "Core/PlayerSecret.h"
#include "Core/Text.h"

namespace Net {

namespace {

// In seconds. The chores walk whole tables, so Update does them at most four times a second and
// not on every call.
constexpr double CHORES_PERIOD = 0.25;
constexpr size_t ROOMS_PER_LISTING = 100;
constexpr size_t SHORTEST_SECRET = 16;
constexpr size_t CHALLENGE_BYTES = 32;
// Work is refused while it would leave a connection fewer messages than this, so that a player
// refused, or let in at the edge of its budget, can still leave the room and go on playing.
constexpr double MESSAGES_KEPT_BACK = 10;

// A name goes into the log and onto other players' screens.
std::string CleanName(std::string_view name) {
    // Checked before the repair so that no work goes into an overlong name, and again afterwards
    // because the repaired text, which is what is kept, may differ in length.
    Require(name.size() <= Limits::NAME_BYTES, "a name is too long");
    std::string clean = Text::Repair(name);
    // Bytes are compared unsigned: as signed chars, the bytes of multi-byte UTF-8 characters would
    // be negative and turn into spaces.
    std::replace_if(
        clean.begin(), clean.end(), [](uint8_t byte) { return byte < ' '; }, ' ');
    Require(clean.size() <= Limits::NAME_BYTES, "a name is too long");
    return clean;
}

} // namespace

Hub::Hub(Outbox& outbox, Kind kind, AdminCheck isAdmin, Bytes serverKey)
    : _outbox(outbox), _kind(kind), _isAdmin(std::move(isAdmin)), _serverKey(std::move(serverKey)) {
    // Offline, everybody is an admin, whatever check was passed in. A server without a check has
    // no admins. Either way _isAdmin can be called from here on.
    if (_kind == Kind::Offline)
        _isAdmin = [](std::string_view) { return true; };
    else if (!_isAdmin)
        _isAdmin = [](std::string_view) { return false; };
}

// Refills for the time passed, up to the burst, then takes the amount even if that leaves a debt.
// With a burst of 10, 2 per second and 3 left, spending 4 after one second gives min(10, 5) - 4 =
// 1 and succeeds; spending 7 gives -2 and fails, and the debt must refill first.
bool Hub::Allowance::Spend(double amount, double now) {
    left = std::min(burst, left + (now - lastSpent) * perSecond) - amount;
    lastSpent = now;
    return left >= 0;
}

// The same sum as in Spend, but nothing is taken or stored, so asking is free.
bool Hub::Allowance::Has(double amount, double now) const {
    return std::min(burst, left + (now - lastSpent) * perSecond) >= amount;
}

// An allowance that has its whole burst again is as good as a new one. Dropping the group now and
// making it afresh later therefore gives the address nothing that it did not already have.
bool Hub::Group::IsSpent(double now) const {
    return connections == 0 && kept.empty() && work.Has(work.burst, now) &&
           openings.Has(openings.burst, now) && lines.IsIdle(now);
}

void Hub::Update(double now) {
    _now = now;
    for (auto next = _rooms.begin(); next != _rooms.end();) {
        // The iterator moves on first, because CloseIfOver may erase this room.
        Room& room = (next++)->second;
        room.Update(now);
        CloseIfOver(room);
    }
    if (now < _nextChores)
        return;
    _nextChores = now + CHORES_PERIOD;
    PublishListings();
    CloseIdle();
    ForgetSpentGroups();
    ForgetClosedRooms();
}

void Hub::Open(ConnectionId id, std::string address, std::string group) {
    // Without a group, none of the limits per address apply, and _groups stays empty.
    if (_kind == Kind::Offline)
        group.clear();
    if (!group.empty()) {
        Group& shared = GroupOf(group);
        shared.lastSeen = _now;
        // A refused attempt is not charged and leaves no entry in _clients, so the address can
        // connect again as soon as one opening has refilled.
        if (!shared.openings.Has(1, _now)) {
            Note(group, fmt::format("Connection {} from {} refused: its address opens connections "
                                    "too often",
                                    id, address));
            return _outbox.Close(id, DisconnectCause::ServerFull);
        }
        shared.openings.Spend(1, _now);
        // The newcomer is counted before LimitPlaces runs, so that the oldest kept place gives way
        // to it when the address is at its limit.
        ++shared.connections;
        LimitPlaces(shared);
    }
    Note(group, fmt::format("Connection {} from {} opened", id, address));
    _clients[id] = {.id = id,
                    .address = std::move(address),
                    .group = std::move(group),
                    .openedAt = _now,
                    .idleSince = _now};
}

void Hub::Receive(ConnectionId id, ByteSpan packet) {
    const auto found = _clients.find(id);
    // A packet for a connection that has already been forgotten is dropped.
    if (found == _clients.end())
        return;
    try {
        Dispatch(found->second, packet);
    } catch (const Violation& violation) {
        // Expelling erases the client, so it waits until Dispatch and the handlers, which hold
        // references to it, have unwound.
        Expel(id, DisconnectCause::BadTraffic, violation.what());
    }
}

void Hub::Closed(ConnectionId id, DisconnectCause cause) {
    // The connection is already gone, so unlike Expel this does not ask the outbox to close it. An
    // id that has been forgotten before is ignored.
    Forget(id, cause, NameOf(cause));
}

void Hub::Dispatch(Client& client, ByteSpan packet) {
    Require(packet.size() <= Limits::MESSAGE_BYTES, "a message is too large");
    // Size is checked before anything is decoded, and each packet costs one message plus its
    // bytes, whether or not it turns out to be well formed.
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
    // The two sides must differ: a hello needs a client without a user, and anything else needs
    // one with a user. Handlers can therefore use client.user without checking it.
    Require(std::holds_alternative<Ask::Hello>(*request) != client.user.has_value(),
            "hello must come first, and once");
    std::visit([&](auto& content) { Handle(client, std::move(content)); }, *request);
}

// Charges the work beyond the one message that Dispatch took, both to the connection and to its
// address. Overdrawing either is a violation, so handlers ask Affords first and answer Busy; after
// a yes at the same _now, this cannot fail.
void Hub::Spend(Client& client, double messages) {
    if (_kind == Kind::Offline)
        return;
    Require(client.messages.Spend(messages, _now), "flooding");
    // The group is there as long as it has a connection: IsSpent is false for it, and GroupOf
    // gives up addresses without connections first.
    if (!client.group.empty())
        Require(_groups.at(client.group).work.Spend(messages, _now), "flooding from its address");
}

bool Hub::Affords(const Client& client, double messages) const {
    if (_kind == Kind::Offline)
        return true;
    // Only the connection's own budget keeps a reserve. With 30 messages left, work worth 20 is
    // accepted and work worth 21 refused.
    return client.messages.Has(messages + MESSAGES_KEPT_BACK, _now) &&
           (client.group.empty() || _groups.at(client.group).work.Has(messages, _now));
}

void Hub::Handle(Client& client, Ask::Hello request) {
    Require(!request.userId.empty(), "no user id");
    Require(request.secret.size() >= SHORTEST_SECRET && request.secret.size() <= Limits::NAME_BYTES,
            "bad secret");
    // Offline there is nobody to impersonate, so the id counts as proven at once. On a server it
    // stays a mere claim until Prove succeeds.
    client.idProven = _kind == Kind::Offline;
    client.user = {CleanName(request.userId), request.secret, CleanName(request.nickname)};
    client.challenge = Crypto::RandomBytes(CHALLENGE_BYTES);
    Send(client, Tell::Welcome{_now, int(_clients.size()), client.challenge});
}

void Hub::Handle(Client& client, Ask::Prove request) {
    Require(!client.challenge.empty() && !client.room && !_lobby.contains(client.id),
            "a proof out of turn");
    // Taking the challenge out leaves it empty, so a second attempt fails the check above. A wrong
    // answer does not end the connection: the player goes on with an unproven id.
    const Bytes challenge = std::exchange(client.challenge, {});
    client.idProven =
        PlayerSecret::Proves(request.answer, _serverKey, client.user->userId, challenge);
    Note(fmt::format("Connection {} {} the id {}", client.id,
                     client.idProven ? "proved" : "failed to prove", client.user->userId));
}

void Hub::Handle(Client& client, Ask::Time request) {
    Send(client, Tell::Time{request.clientTime, _now, int(_clients.size())}, Delivery::Unreliable);
}

void Hub::Handle(Client& client, Ask::Rename request) {
    // Outside a room only the stored user changes, and Admit receives the new name on the next
    // entry.
    client.user->nickname = CleanName(request.nickname);
    if (client.room)
        client.room->Rename(client.actor, client.user->nickname);
}

// The list costs the server as much as many messages do, and what it weighs is known before it is
// sent, so one who cannot afford it is refused and costs nothing more. It is encoded once for all
// who come in until the lobby is next told of a change, which then reaches the newcomers too.
void Hub::Handle(Client& client, Ask::JoinLobby) {
    Require(!client.room, "already in a room");
    // One message plus the weight of the list: if 1000 bytes counted as a message, a list of 4500
    // bytes would cost 5.5.
    const double cost = 1 + double(_listedBytes) / Limits::BYTES_SENT_PER_MESSAGE;
    if (!Affords(client, cost))
        return Send(client, Tell::Refused{RoomError::Busy});
    Spend(client, cost);
    if (_listing.empty()) {
        // Brings _listed up to date before it is copied. It must run before the client joins
        // _lobby, or the newcomer would be sent the pending changes and then the whole list.
        // Filling _listing comes after it too, since it clears _listing on a change.
        PublishListings();
        std::vector<RoomInfo> rooms;
        for (const auto& [name, listed] : _listed)
            rooms.push_back(listed.info);
        for (Bytes& listing : Listings(rooms))
            _listing.push_back(std::make_shared<const Bytes>(std::move(listing)));
    }
    _lobby[client.id] = {};
    Send(client, Tell::JoinedLobby{});
    for (const SharedBytes& listing : _listing)
        _outbox.Send(client.id, listing, Delivery::Reliable, 0);
}

void Hub::Handle(Client& client, Ask::LeaveLobby) {
    // The idle clock restarts only if the client was in the lobby, so repeating the request does
    // not put off CloseIdle.
    if (_lobby.erase(client.id))
        client.idleSince = _now;
}

void Hub::Handle(Client& client, Ask::CreateRoom request) {
    Require(!client.room, "already in a room");
    if (!Affords(client, Limits::MESSAGES_PER_ROOM_CREATED))
        return Send(client, Tell::Refused{RoomError::Busy, true});
    // Paid before the name and the quotas are checked, so refused attempts cost as much as
    // successful ones.
    Spend(client, Limits::MESSAGES_PER_ROOM_CREATED);
    const std::string name =
        request.name.empty() ? Crypto::ToHex(Crypto::RandomBytes(8)) : CleanName(request.name);
    if (_rooms.contains(name))
        return Send(client, Tell::Refused{RoomError::NameTaken, true});
    if (const auto refusal = CreationRefusal(client))
        return Send(client, Tell::Refused{*refusal, true});
    Room& room =
        _rooms.try_emplace(name, name, std::move(request.options), _outbox, _isAdmin, _held, _now)
            .first->second;
    // Overwrites the record that a closed room of the same name may have left. CloseIfOver looks
    // the opener up with at(), so every room needs its record from the start.
    _openers[name] = {client.id, client.group};
    Note(client.group, fmt::format("Room \"{}\" opened by connection {}", name, client.id));
    Enter(client, room);
}

// The table of rooms is shared, so one player or one address may hold only a few places in it.
std::optional<RoomError> Hub::CreationRefusal(const Client& client) const {
    if (_rooms.size() >= Limits::ROOMS)
        return RoomError::TooManyRooms;
    if (_kind == Kind::Offline)
        return std::nullopt;
    size_t byConnection = 0, byGroup = 0;
    for (const auto& [name, opener] : _openers) {
        // Records of closed rooms are kept for OpenersOf and must not count against the quota.
        if (opener.closedAt)
            continue;
        byConnection += opener.connection == client.id;
        // An empty group means no known address; without this test, all such openers would count
        // as one.
        byGroup += !client.group.empty() && opener.group == client.group;
    }
    if (byConnection >= Limits::ROOMS_PER_CONNECTION || byGroup >= Limits::ROOMS_PER_ADDRESS)
        return RoomError::TooManyOfYours;
    return std::nullopt;
}

void Hub::Handle(Client& client, Ask::JoinRoom request) {
    Require(!client.room, "already in a room");
    const auto found = _rooms.find(request.name);
    if (found == _rooms.end())
        return Send(client, Tell::Refused{RoomError::NoSuchRoom});
    Room& room = found->second;
    // Refusals that cost nothing come first, so a player is not charged for a room that would not
    // take it.
    if (const auto error = room.Refusal(*client.user, request.rejoin, client.idProven))
        return Send(client, Tell::Refused{*error});
    const double entryCost = EntryCost(room);
    if (!Affords(client, entryCost))
        return Send(client, Tell::Refused{RoomError::Busy});

    // The player may notice a broken connection before the server does.
    if (const ConnectionId stale = room.ConnectionOf(client.user->userId)) {
        Client& old = _clients.at(stale);
        // Departs with the place kept, so that the player can take it again below. Clearing
        // old.room first makes the Exit inside Expel skip the room: it would otherwise depart
        // twice, and the room might be closed while it is still in use here.
        std::exchange(old.room, nullptr)->Depart(old.actor, true, _now);
        Expel(stale, DisconnectCause::Replaced, "its player came back over another");
    }
    Spend(client, entryCost);
    Enter(client, room);
}

// Fills the fullest room first, so that players meet; but one that has named its scene before one
// that has yet to, and none that has failed to name it in time, since its players would wait for
// nothing. Nor one that has named a scene other than the one wanted, nor one that the player has
// been misled by before.
void Hub::Handle(Client& client, Ask::JoinAnyRoom request) {
    Require(!client.room, "already in a room");
    Require(request.wanted.Count() <= Limits::LISTED_PROPERTIES, "too many properties");
    Require(request.passOver.size() <= Limits::ROOMS_PASSED_OVER, "too many rooms passed over");
    Require(request.scene.size() <= Limits::NAME_BYTES, "a name is too long");
    const double searchCost = 1 + double(_rooms.size()) / Limits::ROOMS_SEARCHED_PER_MESSAGE;
    if (!Affords(client, searchCost))
        return Send(client, Tell::Refused{RoomError::Busy});
    Spend(client, searchCost);
    // Sets, because both are looked up for each room that the loop considers.
    const std::set<std::string> passOver(request.passOver.begin(), request.passOver.end());
    const std::set<std::string> passedOpeners = OpenersOf(request.passOver);
    const auto openedByPassed = [&](const std::string& name) {
        if (passedOpeners.empty())
            return false;
        const auto opener = _openers.find(name);
        return opener != _openers.end() && passedOpeners.contains(opener->second.group);
    };
    Room* best = nullptr;
    // Pairs compare the scene first and the head count second: a room with a scene and 1 player
    // beats one without and 9. Starting at -1 lets an empty room win, and on a tie the room met
    // first stays.
    std::pair<bool, int> bestRank{false, -1};
    for (auto& [name, room] : _rooms) {
        const std::pair<bool, int> rank{room.HasScene(), room.PlayerCount()};
        const bool late = !rank.first && _now - room.CreatedAt() > Limits::SCENE_NAMING_SECONDS;
        // The cheap comparisons stand first, so the searches and Refusal run only for rooms that
        // would beat the best so far.
        if (rank > bestRank && !late && room.Offers(request.wanted) &&
            (request.scene.empty() || room.MayLeadTo(request.scene)) && !passOver.contains(name) &&
            !openedByPassed(name) && !room.Refusal(*client.user, false, client.idProven)) {
            best = &room;
            bestRank = rank;
        }
    }
    // No name is given, so the server makes one up. Creating is charged on top of the search and
    // may be refused for its own reasons.
    if (!best)
        return Handle(client, Ask::CreateRoom{.options = std::move(request.options)});
    const double entryCost = EntryCost(*best);
    if (!Affords(client, entryCost))
        return Send(client, Tell::Refused{RoomError::Busy});
    Spend(client, entryCost);
    Enter(client, *best);
}

void Hub::Handle(Client& client, Ask::LeaveRoom) {
    Require(client.room, "not in a room");
    Exit(client, false);
    Send(client, Tell::LeftRoom{});
}

template <class RoomRequest>
void Hub::Handle(Client& client, RoomRequest request) {
    // Takes the requests that have no overload of their own, such as events, calls and spawns. A
    // new request type lands here too, so it needs either its own Handle or one in Room.
    Require(client.room, "not in a room");
    client.room->Handle(client.actor, std::move(request));
}

// What a newcomer is sent costs the server as much as many messages do.
double Hub::EntryCost(const Room& room) {
    // Left as a fraction, so small rooms cost less than one message.
    return double(room.EntryBytes()) / Limits::BYTES_SENT_PER_MESSAGE;
}

// Its creator has paid for a new room, and anyone else for what it is sent on entering.
void Hub::Enter(Client& client, Room& room) {
    _lobby.erase(client.id);
    // Comes before Admit, so that a claimant of the same id is out of the room when the player is
    // let in.
    EvictClaimant(client, room);
    client.room = &room;
    client.actor = room.Admit(client.id, *client.user, client.idProven);
}

// Everybody sees the user ids, so anyone may claim one; but whoever proves it is its owner.
void Hub::EvictClaimant(const Client& client, Room& room) {
    const ConnectionId claimant = room.EvictClaimant(client.user->userId, client.idProven, _now);
    if (const auto found = _clients.find(claimant); found != _clients.end()) {
        // Cleared first so that the Exit inside Expel neither departs the claimant from the room
        // again nor closes the room that the owner is about to enter.
        found->second.room = nullptr;
        Expel(claimant, DisconnectCause::Replaced, "its id was claimed by its proven owner");
    }
}

void Hub::Exit(Client& client, bool mayReturn) {
    client.idleSince = _now;
    // The pointer is cleared as it is read, so a second Exit does nothing to the room.
    // client.actor stays, as KeptUntil still needs it.
    if (Room* room = std::exchange(client.room, nullptr)) {
        room->Depart(client.actor, mayReturn, _now);
        // A place is booked to the address only if the room really keeps it. The time until which
        // it is kept also identifies it: LimitPlaces drops the entry once the room reports
        // another.
        if (const auto until = room->KeptUntil(client.actor); until && !client.group.empty())
            if (const auto group = _groups.find(client.group); group != _groups.end())
                group->second.kept.push_back({room->Name(), client.actor, *until});
        // Must come last, since it may destroy the room.
        CloseIfOver(*room);
    }
}

// Places that the address's connections left when they fell silent count as much as connections,
// or connections that drop one after another would fill a room with places kept for nobody.
void Hub::LimitPlaces(Group& group) {
    // First drops entries that no longer hold anything: the room has closed, the player has come
    // back, or the place has been renewed with another time.
    std::erase_if(group.kept, [&](const KeptPlace& place) {
        const auto room = _rooms.find(place.room);
        return room == _rooms.end() || room->second.KeptUntil(place.actor) != place.until;
    });
    // Exit appends, so the oldest place goes first. With a limit of 8, 6 connections and 4 kept
    // places, the two oldest are given up.
    while (!group.kept.empty() &&
           group.connections + group.kept.size() > Limits::CONNECTIONS_PER_ADDRESS) {
        const KeptPlace place = group.kept.front();
        group.kept.pop_front();
        const auto found = _rooms.find(place.room);
        // Checked again because an earlier round of this loop may have closed the room.
        if (found == _rooms.end() || found->second.KeptUntil(place.actor) != place.until)
            continue;
        Room& room = found->second;
        Note(fmt::format("Room \"{}\": the place kept for player {} is given up, since its address "
                         "holds too many",
                         place.room, place.actor));
        room.GiveUpPlace(place.actor);
        CloseIfOver(room);
    }
}

Hub::Group& Hub::GroupOf(const std::string& address) {
    if (const auto found = _groups.find(address); found != _groups.end())
        return found->second;
    // There are fewer connections than addresses kept, so the one that goes holds none.
    if (_groups.size() >= Limits::ADDRESSES) {
        // The smallest rank goes: addresses without connections or kept places first, then those
        // with only kept places, and within each kind the one not seen for longest.
        const auto rank = [](const Group& group) {
            return std::tuple(group.connections > 0, !group.kept.empty(), group.lastSeen);
        };
        _groups.erase(std::min_element(_groups.begin(), _groups.end(), [&](auto& a, auto& b) {
            return rank(a.second) < rank(b.second);
        }));
    }
    return _groups[address];
}

void Hub::ForgetSpentGroups() {
    for (auto next = _groups.begin(); next != _groups.end();) {
        const auto entry = next++;
        Group& group = entry->second;
        // Open prunes kept places only when the address connects again. An address that stays away
        // is pruned here, or its expired places would keep it from ever being spent.
        if (group.connections == 0 && !group.kept.empty())
            LimitPlaces(group);
        if (!group.IsSpent(_now))
            continue;
        // The count would be lost with the group, so it is told now.
        if (const size_t leftOut = group.lines.LeftOutCount())
            Note(fmt::format("{} more lines about connections from {} left out", leftOut,
                             entry->first));
        _groups.erase(entry);
    }
}

void Hub::ForgetClosedRooms() {
    // CloseIfOver appends in order of time, so the oldest stands in front and the loop can stop at
    // the first that is young enough.
    while (!_closedRooms.empty() && (_closedRooms.size() > Limits::CLOSED_ROOMS_REMEMBERED ||
                                     _now - _closedRooms.front().first > Limits::OPENERS_SECONDS)) {
        const auto& [closedAt, name] = _closedRooms.front();
        // The name may have been used again since. Then the record belongs to the newer room, its
        // closing time differs, and it must stay.
        if (const auto found = _openers.find(name);
            found != _openers.end() && found->second.closedAt == closedAt)
            _openers.erase(found);
        _closedRooms.pop_front();
    }
}

// A player passes over a room that misled it. One address could open a new one under another name
// for every search, so the search passes over all that the room's opener opened.
std::set<std::string> Hub::OpenersOf(const std::vector<std::string>& rooms) const {
    std::set<std::string> openers;
    for (const std::string& name : rooms)
        if (const auto found = _openers.find(name);
            found != _openers.end() && !found->second.group.empty())
            openers.insert(found->second.group);
    return openers;
}

// A connection that only holds a place costs the others theirs.
void Hub::CloseIdle() {
    if (_kind == Kind::Offline)
        return;
    for (auto next = _clients.begin(); next != _clients.end();) {
        // Advances before Expel erases the client. What Expel needs is the id, which is copied
        // before the client goes.
        const Client& client = (next++)->second;
        if (!client.user && _now - client.openedAt > Limits::HELLO_SECONDS)
            Expel(client.id, DisconnectCause::Timeout, "never said hello");
        else if (client.user && !client.room && !_lobby.contains(client.id) &&
                 _now - client.idleSince > Limits::IDLE_SECONDS)
            Expel(client.id, DisconnectCause::Idle, "in neither a room nor the lobby");
    }
}

void Hub::Expel(ConnectionId id, DisconnectCause cause, std::string_view why) {
    if (_kind == Kind::Offline)
        Log::Error("The offline room refused a message: {}", why);
    // For cutting a connection off from this side: the outbox is told to close it, and Forget then
    // clears up what the hub holds.
    _outbox.Close(id, cause);
    Forget(id, cause, why);
}

void Hub::Forget(ConnectionId id, DisconnectCause cause, std::string_view why) {
    const auto found = _clients.find(id);
    if (found == _clients.end())
        return;
    // Each connection is cut off once, and an address opens only so many, so those are all told.
    const std::string line =
        fmt::format("Connection {} from {} closed: {}", id, found->second.address, why);
    if (cause == DisconnectCause::BadTraffic)
        Note(line);
    else
        Note(found->second.group, line);
    // Only a connection that fell silent may have its place kept; one that left, was expelled for
    // bad traffic or was replaced gives it up. This needs the client, so it precedes the erase.
    Exit(found->second, cause == DisconnectCause::Timeout);
    _lobby.erase(id);
    if (const auto group = _groups.find(found->second.group); group != _groups.end()) {
        --group->second.connections;
        group->second.lastSeen = _now;
    }
    _clients.erase(found);
}

void Hub::CloseIfOver(const Room& room) {
    if (!room.IsOver(_now))
        return;
    // A copy, since the name is still needed while the room is being erased.
    const std::string name = room.Name();
    Opener& opener = _openers.at(name);
    Note(opener.group, fmt::format("Room \"{}\" closed", name));
    opener.connection = 0;
    // The opener's record outlives the room, dated so that it no longer counts against the quota
    // and ForgetClosedRooms can match it.
    opener.closedAt = _now;
    _closedRooms.emplace_back(_now, name);
    _rooms.erase(name);
}

// Each changed room is encoded once, for the lobby members and for the weight of the whole list.
void Hub::PublishListings() {
    std::map<std::string, Bytes> encoded;
    const auto encode = [&](const std::string& name, const RoomInfo& info) -> const Bytes& {
        return encoded[name] = EncodeNotice(Tell::RoomList{{info}});
    };
    const auto unlist = [&](const std::string& name, const Listed& listed) {
        // _listedBytes must stay the sum of the listed entries' bytes, as JoinLobby takes its
        // price from it.
        _listedBytes -= listed.bytes;
        encode(name, {.name = name, .removed = true});
    };
    for (auto& [name, room] : _rooms) {
        if (!room.TakeListingChange())
            continue;
        const auto listed = _listed.find(name);
        if (room.IsVisible()) {
            Listed& entry = _listed[name];
            // The old size comes off before the new one goes on: an entry that grows from 300 to
            // 340 bytes adds 40. A new entry starts from nothing.
            _listedBytes -= entry.bytes;
            entry.info = room.Info();
            entry.bytes = encode(name, entry.info).size();
            _listedBytes += entry.bytes;
        } else if (listed != _listed.end()) {
            unlist(name, listed->second);
            _listed.erase(listed);
        }
    }
    // Rooms that have closed are no longer in _rooms, so the loop above cannot see them; they are
    // found by what is left in _listed.
    std::erase_if(_listed, [&](const auto& entry) {
        if (_rooms.contains(entry.first))
            return false;
        unlist(entry.first, entry.second);
        return true;
    });
    // Any change makes the stored full list out of date; the next one to enter the lobby has it
    // built again.
    if (!encoded.empty())
        _listing.clear();
    for (auto& [id, member] : _lobby) {
        // isDue keeps a name from queueing twice, so a member that lags behind has at most one
        // entry per room, however often the room changes.
        for (const auto& [name, packet] : encoded)
            if (member.isDue.insert(name).second)
                member.due.push_back(name);
        SendDue(id, member, encoded);
    }
}

void Hub::SendDue(ConnectionId to, LobbyMember& member, std::map<std::string, Bytes>& encoded) {
    while (!member.due.empty()) {
        const std::string& name = member.due.front();
        // A name left over from an earlier round may not be encoded yet. It is described as the
        // room stands now, so changes missed in between merge into one packet, and a room that has
        // closed or been hidden goes out as removed. The packet stays in `encoded` for the members
        // that follow.
        auto [packet, isNew] = encoded.try_emplace(name);
        if (isNew) {
            const auto room = _rooms.find(name);
            const bool shown = room != _rooms.end() && room->second.IsVisible();
            RoomInfo info = shown ? room->second.Info() : RoomInfo{.name = name, .removed = true};
            packet->second = EncodeNotice(Tell::RoomList{{std::move(info)}});
        }
        if (_kind == Kind::Server && !member.bytes.Spend(double(packet->second.size()), _now)) {
            // Spend takes the amount even when it fails, so it is given back. The names stay
            // queued, in order, for the next PublishListings.
            member.bytes.left += double(packet->second.size()); // spent only when sent
            return;
        }
        _outbox.Send(to, packet->second, Delivery::Reliable);
        // `name` refers to the front of the queue, so it must be used before pop_front destroys
        // it.
        member.isDue.erase(name);
        member.due.pop_front();
    }
}

// An empty list is sent too: it tells a newcomer that there are no rooms.
std::vector<Bytes> Hub::Listings(const std::vector<RoomInfo>& rooms) {
    std::vector<Bytes> listings;
    std::span<const RoomInfo> rest = rooms;
    do {
        // 250 rooms make parts of 100, 100 and 50.
        const auto part = rest.first(std::min(rest.size(), ROOMS_PER_LISTING));
        listings.push_back(EncodeNotice(Tell::RoomList{{part.begin(), part.end()}}));
        rest = rest.subspan(part.size());
    } while (!rest.empty());
    return listings;
}

void Hub::Send(const Client& client, Notice notice, Delivery delivery) {
    _outbox.Send(client.id, EncodeNotice(std::move(notice)), delivery);
}

void Hub::Note(const std::string& line) const {
    if (_kind == Kind::Server)
        Log::Write(Log::Level::Info, line);
}

void Hub::Note(const std::string& group, const std::string& line) {
    const auto found = _groups.find(group);
    // Without a group there is no budget for lines, and the line is written in full.
    if (found == _groups.end())
        return Note(line);
    // Once the address has used up its lines this one is dropped; the next that gets through says
    // how many were left out.
    if (const auto leftOut = found->second.lines.Take(_now))
        Note(line + LogBudget::LeftOut(*leftOut));
}

} // namespace Net
