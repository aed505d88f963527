/*
 * Keeps the state of one room and turns its members' requests into packets for the others. The
 * caller asks Refusal first, and Admit then gives the newcomer a number and replays the room to
 * it; Depart keeps the place for a while or has Remove clear it. The handlers check a request,
 * change the stored state and then pass the notice on, so that a late joiner is told what the
 * others already know. Poses take another path: Relay gathers them per member, and Update or the
 * next reliable packet flushes them. Rights hang on `_master`, which is 0 while no member is
 * active.
 */
#include "Net/Rooms/Room.h"

#include "Core/Crypto.h"
#include "Core/Log.h"
#include "Net/Limits.h"
#include "Net/SpecialUsers.h"

namespace Net {

namespace {

// States are held back to share a packet, since a datagram's headers weigh as much as a car's
// state. Each member beyond two adds to the wait: a duel has none, a full room 25 ms.
constexpr double STATE_WAIT_PER_MEMBER = 0.0025;
constexpr double LONGEST_STATE_WAIT = 0.025;

// Spawn and MayCreate compute (actor + 1) * VIEWS_PER_ACTOR as the end of an actor's range of ids.
// With this as the last actor, that product is still at most INT32_MAX.
constexpr int LAST_ACTOR = INT32_MAX / VIEWS_PER_ACTOR - 1;

// Being finite is not enough for a pose: the other players' physics would overflow on squaring it.
constexpr float LONGEST_VECTOR = 1e7f;

// Both the count and the weight must fit. `allowance` multiplies the two limits alike; Merge
// passes 2 for the master.
bool Fits(const Properties& properties, size_t allowance = 1) {
    return properties.Count() <= allowance * Limits::PROPERTIES &&
           properties.Weight() <= allowance * Limits::PROPERTY_BYTES;
}

// Throws a Violation, so a capacity out of range costs the sender its connection rather than being
// corrected.
void Check(const RoomSettings& settings) {
    Require(settings.capacity >= 1 && settings.capacity <= Limits::ROOM_CAPACITY, "bad capacity");
}

} // namespace

// A new room has no member and no master until Admit is called, and IsOver already holds for it,
// so the creator must be admitted before anyone asks whether the room is over.
Room::Room(std::string name, RoomOptions options, Outbox& outbox, const AdminCheck& isAdmin,
           RoomsHeld& held, double now)
    : _name(std::move(name)), _options(std::move(options)), _outbox(outbox), _isAdmin(isAdmin),
      _held(held), _createdAt(now), _now(now) {
    Check(_options.settings);
    Require(Fits(_options.properties), "too many properties");
    Require(_options.listedKeys.size() <= Limits::LISTED_PROPERTIES, "too many listed keys");
    for (const std::string& key : _options.listedKeys)
        Require(key.size() <= Limits::NAME_BYTES, "a listed key is too long");
    // Lifetimes out of range are clamped, not refused: -5 becomes 0, which keeps no place at all,
    // and a value too long becomes the longest allowed.
    _options.playerTtlMs = std::clamp(_options.playerTtlMs, 0, Limits::PLAYER_TTL_MS);
    _options.emptyRoomTtlMs = std::clamp(_options.emptyRoomTtlMs, 0, Limits::EMPTY_ROOM_TTL_MS);
}

// The count in `_held` is shared with other rooms, so this room's part is given back here. `_held`
// must therefore outlive the room.
Room::~Room() {
    _held.cachedBytes -= _cachedBytes;
}

// The player count includes inactive members, since their kept places still take up capacity in
// Refusal.
RoomInfo Room::Info() const {
    RoomInfo info{
        .name = _name, .playerCount = int(_members.size()), .settings = _options.settings};
    size_t listed = 0;
    for (const std::string& key : _options.listedKeys) {
        const Value& value = _options.properties[key];
        // A value that does not fit is skipped, and the loop goes on: with 10 bytes left, a value
        // of 12 is left out, but a later one of 8 is still listed.
        if (value.IsNull() || value.Weight() > Limits::LISTED_VALUE_BYTES ||
            listed + value.Weight() > Limits::LISTED_BYTES)
            continue;
        listed += value.Weight();
        info.properties.Set(key, value);
    }
    return info;
}

// Each wanted pair must equal a property that the room lists, so an empty search matches any
// visible room. Whether the room is open or full is not asked here; Refusal decides that.
bool Room::Offers(const Properties& wanted) const {
    if (!_options.settings.visible)
        return false;
    const auto& listed = _options.listedKeys;
    for (const auto& [key, value] : wanted) {
        const Value& mine = _options.properties[key];
        // A value too heavy for Info to list does not match either, even if it is equal.
        if (std::find(listed.begin(), listed.end(), key) == listed.end() || !(mine == value) ||
            mine.Weight() > Limits::LISTED_VALUE_BYTES)
            return false;
    }
    return true;
}

// A room that names no scene yet may still lead to any.
bool Room::MayLeadTo(std::string_view scene) const {
    const Value& named = _options.properties[LOADED_SCENE_KEY];
    return named.IsNull() || named == Value(scene);
}

// No value means that the user may enter. The order of the checks decides which reason is given: a
// member of a full room hears that it has already joined, not that the room is full.
std::optional<RoomError> Room::Refusal(const Ask::Hello& user, bool rejoin, bool idProven) const {
    const Member* member = FindUser(user.userId);
    // A newcomer with a proven id outranks a member who holds the same id unproven. That member is
    // then treated as absent, because EvictClaimant is to remove it before Admit runs; otherwise
    // Admit would hand the newcomer the other's place.
    const bool claimant = member && !rejoin && idProven && !member->idProven;
    if (claimant)
        member = nullptr;
    // Returning needs neither an open room nor a free seat, since the kept place is already
    // counted among the members. A match is also accepted while the old connection still counts as
    // active.
    if (rejoin) {
        // Everybody sees the user ids, so only the secret shows whose place it is. The secret
        // travels in the clear, though, so a place whose id was proven takes the proof again.
        if (member && Crypto::SecretsMatch(member->secret, user.secret) &&
            (idProven || !member->idProven))
            return std::nullopt;
        return RoomError::NoPlaceKept;
    }
    if (member)
        return member->player.inactive ? RoomError::InactiveMember : RoomError::AlreadyJoined;
    // Actor numbers are not used twice in a room, so one that has run out of them counts as
    // closed.
    if (!_options.settings.open || _lastActor == LAST_ACTOR)
        return RoomError::Closed;
    // The claimant's seat is about to fall free: with a capacity of 4 and 4 members, one of them
    // the claimant, 4 - 1 = 3 and the newcomer fits.
    if (int(_members.size()) - claimant >= _options.settings.capacity)
        return RoomError::Full;
    return std::nullopt;
}

// Gives 0 both for a user who is not here and for one whose place is merely kept, as Depart clears
// the connection.
ConnectionId Room::ConnectionOf(const std::string& userId) const {
    const Member* member = FindUser(userId);
    return member ? member->connection : 0;
}

// Applies the same rule as Refusal and returns the connection that lost its place, for the caller
// to deal with. The result is 0 when nobody gave way, or when the place was a kept one without a
// connection.
ConnectionId Room::EvictClaimant(const std::string& userId, bool newcomerProven, double now) {
    const Member* member = FindUser(userId);
    if (!member || member->idProven || !newcomerProven)
        return 0;
    // Read before Depart, which sets the member's connection to 0 and, as no return is allowed
    // here, erases the member.
    const ConnectionId connection = member->connection;
    Log::Info("Room \"{}\": player {} gave way to the proven owner of its id", _name,
              member->player.actorNumber);
    Depart(member->player.actorNumber, false, now);
    return connection;
}

// Does not check capacity, secrets or proof, so Refusal must have agreed first. A user id that is
// already here gets its old number back, and with it its properties, objects and last view id.
int Room::Admit(ConnectionId connection, const Ask::Hello& user, bool idProven) {
    const bool created = _lastActor == 0;
    const Member* known = FindUser(user.userId);
    const int actor = known ? known->player.actorNumber : ++_lastActor;
    // Once set it stays set. Actor 1 is the creator, so any other number means that somebody else
    // has been in, and IsOver then grants the empty room its extra time.
    _shared = _shared || actor != 1;
    Member& member = _members[actor];
    // The old properties are copied into the new record before it replaces the old one. Fields not
    // named here fall back to their defaults, which ends the inactivity that Depart had set.
    member.player = {.actorNumber = actor,
                     .userId = user.userId,
                     .nickname = user.nickname,
                     .properties = member.player.properties,
                     .rejoined = known != nullptr};
    member.secret = user.secret;
    member.connection = connection;
    member.idProven = idProven;
    // There is no master in a new room, nor in one where all members are inactive; whoever enters
    // takes over. This must come before the notice below, which names the master.
    if (_master == 0)
        _master = actor;
    _listingChanged = true;

    // The order of what follows matters: the room itself, then its objects, then their last
    // states, then the cached messages, so that a state or a call does not arrive before the
    // object it refers to.
    Tell::JoinedRoom joined{.name = _name,
                            .settings = _options.settings,
                            .properties = _options.properties,
                            .actor = actor,
                            .master = _master,
                            .lastViewId = member.lastViewId,
                            .created = created};
    // The list holds the newcomer itself and the inactive members too.
    for (const auto& [number, other] : _members)
        joined.players.push_back(other.player);
    Send(member, EncodeNotice(std::move(joined)));
    for (const auto& [viewId, object] : _objects)
        Send(member, EncodeNotice(object));
    SendLastStates(member);
    for (const Cached& entry : _cache)
        Send(member, entry.packet);
    Broadcast(Tell::PlayerEntered{member.player}, actor);
    return actor;
}

// Marks the member inactive first, so that the search for a new master passes over it and the
// broadcasts below do not go to its closed connection.
void Room::Depart(int actor, bool mayReturn, double now) {
    Member& member = _members.at(actor);
    member.player.inactive = true;
    member.connection = 0;
    // States still waiting would otherwise be sent to connection 0 at the next flush.
    member.states.clear();
    // With a lifetime of 60000 ms, a member who departs at 100 s is kept until 160 s.
    member.keptUntil = now + _options.playerTtlMs / 1000.0;

    // Without an active heir the master becomes 0, and IsOver counts from `_emptySince`. With an
    // heir that time is set as well, but IsOver does not read it while there is a master.
    if (actor == _master) {
        const auto heir = std::find_if(_members.begin(), _members.end(), [](const auto& entry) {
            return !entry.second.player.inactive;
        });
        _master = heir == _members.end() ? 0 : heir->first;
        _emptySince = now;
    }
    if (mayReturn && _options.playerTtlMs > 0)
        Broadcast(Tell::PlayerLeft{actor, true, _master});
    else
        Remove(actor);
}

// Empty for an active member as well as for one who is gone, which lets GiveUpPlace be called for
// either without effect.
std::optional<double> Room::KeptUntil(int actor) const {
    const auto found = _members.find(actor);
    if (found == _members.end() || !found->second.player.inactive)
        return std::nullopt;
    return found->second.keptUntil;
}

void Room::GiveUpPlace(int actor) {
    if (KeptUntil(actor))
        Remove(actor);
}

// Estimates what Admit would send to one newcomer. Apart from the cached packets, it adds up sizes
// in memory, not encoded ones.
size_t Room::EntryBytes() const {
    size_t bytes = _cachedBytes + _options.properties.Weight();
    for (const auto& [actor, member] : _members)
        bytes += member.player.properties.Weight() + member.player.userId.size() +
                 member.player.nickname.size();
    for (const auto& [viewId, object] : _objects)
        bytes += sizeof object + object.object.key.size();
    for (const auto& [viewId, state] : _lastStates)
        bytes += state.size() + sizeof viewId;
    return bytes;
}

void Room::Rename(int actor, const std::string& nickname) {
    _members.at(actor).player.nickname = nickname;
    Broadcast(Tell::PlayerRenamed{actor, nickname}, actor);
}

void Room::Handle(int sender, Ask::SetRoomSettings request) {
    // Checked before the sender's role, so a bad capacity is a violation from anyone, while valid
    // settings from a former master are just ignored.
    Check(request.settings);
    if (sender != _master)
        return;
    // A capacity below the present number of members removes nobody; Refusal merely finds the room
    // full until enough have left.
    _options.settings = request.settings;
    _listingChanged = true;
    Pass(request, sender);
}

void Room::Handle(int sender, Ask::SetRoomProperties request) {
    // The keys reserved for the master are taken out one by one, and the rest of the update still
    // counts. The log line draws on the sender's own budget, since a client can cause it as often
    // as it likes.
    if (sender != _master) {
        std::string refused;
        for (const std::string_view key : MASTERS_KEYS) {
            if (!request.update.Has(key))
                continue;
            refused += fmt::format("{}\"{}\"", refused.empty() ? "" : ", ", key);
            request.update.Erase(key);
        }
        if (!refused.empty())
            if (const auto leftOut = _members.at(sender).refusals.Take(_now))
                Log::Info("Room \"{}\": player {}, not the master, may not set {}{}", _name, sender,
                          refused, LogBudget::LeftOut(*leftOut));
        if (request.update.IsEmpty())
            return;
    }
    if (!Merge(_options.properties, request.update, sender))
        return;
    _listingChanged = true;
    // The sender is told as well, so it sees its change in the same order among other changes as
    // everyone else.
    Deliver(std::move(request), sender, Receivers::All, {});
}

void Room::Handle(int sender, Ask::SetPlayerProperties request) {
    const auto target = _members.find(request.actor);
    // A player may change its own record, and the master that of any member, even an inactive one.
    if (target == _members.end() || (request.actor != sender && sender != _master))
        return;
    Properties& update = request.update;
    // Of another player's own record, the master sets the place alone: its progress, times and
    // dents are the player's to say.
    if (request.actor != sender) {
        Properties place;
        if (update.Has(PLACE_KEY))
            place.Set(PLACE_KEY, update[PLACE_KEY]);
        update = std::move(place);
        if (update.IsEmpty())
            return;
    }
    // Every client could mark itself an admin on the others' screens, so only an admin may, and
    // only itself. The rest of the update holds.
    const Member& member = target->second;
    const bool claimsAdmin = update.Has(ADMIN_KEY) || update.Has(ADMIN_COLOR_KEY);
    // An admin mark needs all three: the player's own record, a proven id and a name on the admin
    // list. Without the proof, anyone could enter under an admin's id.
    if (claimsAdmin &&
        (request.actor != sender || !member.idProven || !_isAdmin(member.player.userId))) {
        update.Erase(ADMIN_KEY);
        update.Erase(ADMIN_COLOR_KEY);
        if (update.IsEmpty())
            return;
    }
    if (Merge(target->second.player.properties, request.update, sender))
        Deliver(std::move(request), sender, Receivers::All, {});
}

void Room::Handle(int sender, Ask::Event request) {
    const bool isPublic =
        request.receivers == Receivers::Others || request.receivers == Receivers::All;
    // Cached events are replayed to whoever enters later, which would show a private one to
    // players it was not meant for.
    Require(isPublic || request.caching == Caching::None, "a private event cannot be cached");
    // An event cached in the room outlives its sender, so it takes the master; from others the
    // event is dropped altogether, not just left uncached.
    if (request.caching == Caching::InRoom && sender != _master)
        return;

    Tell::Event event{.origin = {.sender = sender, .fromMaster = sender == _master},
                      .code = request.code,
                      .content = std::move(request.content)};
    // The replay is copied before the original is moved away below. Caching also comes before
    // delivery: if Cache throws because the sender has too much cached, nobody has received the
    // event yet.
    if (request.caching != Caching::None) {
        Tell::Event replay = event;
        replay.origin.cached = true;
        // Keeper 0 is no actor's number, so Remove, which drops what a departing actor kept,
        // leaves the entry alone.
        Cache({.keeper = request.caching == Caching::InRoom ? 0 : sender,
               .packet = std::make_shared<const Bytes>(EncodeNotice(std::move(replay)))});
    }
    Deliver(std::move(event), sender, request.receivers, request.actors);
}

void Room::Handle(int sender, Ask::Call request) {
    Require(request.name.size() <= Limits::NAME_BYTES, "a call's name is too long");
    const int controller = ControllerOf(request.viewId);
    // The object may have been removed while the call was on its way, so this is no violation.
    if (controller == 0)
        return;

    Tell::Call call{.origin = {sender, sender == _master, sender == controller},
                    .viewId = request.viewId,
                    .name = std::move(request.name),
                    .arguments = std::move(request.arguments)};
    if (request.buffered) {
        // A buffered call replaces the sender's earlier one of the same name on the same view:
        // after three of them, a late joiner gets the last alone, placed behind whatever was
        // cached in between.
        Uncache([&](const Cached& old) {
            return old.keeper == sender && old.viewId == call.viewId && old.callName == call.name;
        });
        Tell::Call replay = call;
        replay.origin.cached = true;
        Cache({sender, call.viewId, call.name,
               std::make_shared<const Bytes>(EncodeNotice(std::move(replay)))});
    }
    Deliver(std::move(call), sender, request.receivers, request.actors);
}

void Room::Handle(int sender, Ask::Spawn request) {
    const int viewId = request.viewId;
    // The quotient ties an id to its creator: if VIEWS_PER_ACTOR were 1000, actor 3 could use 3000
    // to 3999. Ids below the first actor's range belong to the scene and cannot be spawned.
    Require(viewId / VIEWS_PER_ACTOR == sender && !_objects.contains(viewId), "bad view id");
    Require(request.key.size() <= Limits::NAME_BYTES, "a template's key is too long");
    // Written as "at most" so that NaN fails too, as any comparison with it is false.
    Require(glm::length(request.position) <= LONGEST_VECTOR &&
                glm::length(request.rotation) <= LONGEST_VECTOR,
            "bad pose");
    // Counts by id, not by owner, so giving objects away does not make room for more.
    const auto created = std::distance(_objects.lower_bound(sender * VIEWS_PER_ACTOR),
                                       _objects.lower_bound((sender + 1) * VIEWS_PER_ACTOR));
    Require(created < Limits::OBJECTS_PER_PLAYER, "too many objects");

    Member& member = _members.at(sender);
    member.lastViewId = viewId;
    // These limits are no violation. The sender is told that the object is gone, so that it drops
    // its own copy; the id still counts as its last one.
    if (_objects.size() >= Limits::OBJECTS_PER_ROOM || !MayCreate(sender, request.key))
        return Send(member, EncodeNotice(Tell::Despawned{viewId}));
    Pass(_objects[viewId] = {std::move(request), sender}, sender);
}

void Room::Handle(int sender, Ask::Despawn request) {
    const auto object = _objects.find(request.viewId);
    if (object == _objects.end())
        return;
    if (ControllerOf(request.viewId) == sender)
        RemoveObject(request.viewId, sender);
    else // It changed hands meanwhile, and the sender must get back what it has removed.
        Send(_members.at(sender), EncodeNotice(object->second));
}

void Room::Handle(int sender, Ask::ChangeOwner request) {
    const auto found = _objects.find(request.viewId);
    // Requests that change nothing, or that name a player who is away, are ignored.
    if (found == _objects.end() || !IsActive(request.owner) || found->second.owner == request.owner)
        return;
    const Ownership ownership = found->second.object.ownership;
    const int controller = ControllerOf(request.viewId);
    const bool forItself = request.owner == sender;
    if (ownership == Ownership::Fixed)
        return;
    // The controller hands an object only to one who asked for it: a device that is given one
    // unasked would run a car that it does not drive, and might drop its own.
    const bool asked = _ownershipWanted.erase({request.viewId, request.owner}) > 0;
    // Suppose actor 2 asks for an object that actor 1 controls and that is not open to takeover:
    // the wish is stored and actor 1 is told. When actor 1 then names 2 as owner, the wish is
    // found and used up, and the object changes hands. Another handover to actor 2 needs another
    // wish.
    if ((sender == controller && (forItself || asked)) ||
        (forItself && ownership == Ownership::Takeover)) {
        found->second.owner = request.owner;
        Deliver(request, sender, Receivers::All, {});
    } else if (forItself) {
        _ownershipWanted.insert({request.viewId, sender});
        // The sender is active, so there is a master, and the controller is a member who can be
        // told.
        Send(_members.at(controller), EncodeNotice(Tell::OwnershipWanted{request.viewId, sender}));
    }
}

void Room::Relay(int sender, std::span<const ViewState> states, double now) {
    for (const ViewState& state : states) {
        // The view may have changed hands since the state was sent, and a late one must not
        // overwrite what the new controller says.
        if (ControllerOf(state.viewId) != sender)
            continue;
        // Any id below an actor's first may name a view of the scene, but the game has a few.
        auto last = _lastStates.find(state.viewId);
        // Views of spawned objects are already bounded by the limits in Spawn, so just the scene's
        // are counted here. Past that limit a state is still relayed, but not kept for late
        // joiners.
        if (last == _lastStates.end() &&
            (state.viewId >= VIEWS_PER_ACTOR ||
             size_t(std::distance(_lastStates.begin(), _lastStates.lower_bound(VIEWS_PER_ACTOR))) <
                 Limits::SCENE_VIEWS_KEPT))
            last = _lastStates.try_emplace(state.viewId).first;
        if (last != _lastStates.end())
            last->second.assign(state.payload.begin(), state.payload.end());
        for (auto& [actor, member] : _members) {
            // The append is part of the condition: it fails when the member's packet has no room
            // left, and then the full packet is sent and the state starts the next one.
            if (actor == sender || member.player.inactive || AppendState(member.states, state))
                continue;
            SendStates(member);
            AppendState(member.states, state);
        }
    }
    // The first state to wait sets the time, and later ones do not put it off. Two members give no
    // wait, 6 give 4 * 2.5 = 10 ms, and 12 or more give 25 ms; alone, the time has already passed.
    // Inactive members count as well.
    if (!_statesDue)
        _statesDue = now + std::min(STATE_WAIT_PER_MEMBER * (double(_members.size()) - 2),
                                    LONGEST_STATE_WAIT);
}

void Room::Update(double now) {
    _now = now;
    if (_statesDue && now >= *_statesDue) {
        _statesDue.reset();
        for (auto& [actor, member] : _members)
            SendStates(member);
    }
    for (auto next = _members.begin(); next != _members.end();) {
        // The iterator moves on before Remove erases the member it pointed to.
        const Member& member = (next++)->second;
        if (member.player.inactive && now >= member.keptUntil)
            Remove(member.player.actorNumber);
    }
}

// A room that nobody else has been in ends with its creator, and holds no place for it.
bool Room::IsOver(double now) const {
    // Kept places do not hold a shared room open: with 30000 ms, a room whose last active member
    // left at 100 s is over at 130 s, even if somebody could still return.
    return _master == 0 && ((!_shared && _members.empty()) ||
                            now >= _emptySince + _options.emptyRoomTtlMs / 1000.0);
}

// Finds inactive members too; null when the id is not in the room.
const Room::Member* Room::FindUser(const std::string& userId) const {
    for (const auto& [actor, member] : _members)
        if (member.player.userId == userId)
            return &member;
    return nullptr;
}

bool Room::IsActive(int actor) const {
    const auto found = _members.find(actor);
    return found != _members.end() && !found->second.player.inactive;
}

// 0 when there is no such view.
int Room::ControllerOf(int viewId) const {
    if (viewId > 0 && viewId < VIEWS_PER_ACTOR)
        return _master;
    const auto object = _objects.find(viewId);
    if (object == _objects.end())
        return 0;
    // While its owner is away, the master runs an object, but the owner stays recorded and has
    // control again on returning.
    return IsActive(object->second.owner) ? object->second.owner : _master;
}

// Takes along what the actor owns, including objects handed to it, while those it gave away stay.
// Any reference to the member is dead after this call.
void Room::Remove(int actor) {
    for (auto next = _objects.begin(); next != _objects.end();) {
        const auto object = next++;
        if (object->second.owner == actor)
            RemoveObject(object->first, actor);
    }
    Uncache([actor](const Cached& entry) { return entry.keeper == actor; });
    _members.erase(actor);
    _listingChanged = true;
    Broadcast(Tell::PlayerLeft{actor, false, _master});
}

// Clears all that is tied to the view, or a late joiner would be sent states and calls for an
// object it was never given.
void Room::RemoveObject(int viewId, int except) {
    _objects.erase(viewId);
    _lastStates.erase(viewId);
    std::erase_if(_ownershipWanted, [viewId](const auto& wish) { return wish.first == viewId; });
    Uncache([viewId](const Cached& entry) { return entry.viewId == viewId; });
    Broadcast(Tell::Despawned{viewId}, except);
}

void Room::Cache(Cached entry) {
    const int keeper = entry.keeper;
    const auto isKeepers = [keeper](const Cached& other) { return other.keeper == keeper; };
    const auto isOverfull = [&] {
        // The new entry is counted in from the start, so the limits hold once it has been added.
        size_t count = 1;
        size_t bytes = entry.packet->size();
        for (const Cached& other : _cache) {
            count += isKeepers(other);
            bytes += isKeepers(other) ? other.packet->size() : 0;
        }
        return count > Limits::CACHED_MESSAGES ||
               bytes > (keeper == 0 ? Limits::ROOM_CACHE_BYTES : Limits::MEMBER_CACHE_BYTES);
    };
    // An earlier master may have filled the room's cache, so there the oldest entries make way.
    while (isOverfull()) {
        // A member who overfills its own share breaks the rules; the limit is not quietly applied
        // to its older messages.
        Require(keeper == 0, "too much cached");
        const auto oldest = std::find_if(_cache.begin(), _cache.end(), isKeepers);
        _cachedBytes -= oldest->packet->size();
        _held.cachedBytes -= oldest->packet->size();
        _cache.erase(oldest);
    }
    // The server's memory is bounded; past the bound the message is passed on but not kept.
    if (_held.cachedBytes + entry.packet->size() > Limits::ALL_CACHES_BYTES) {
        if (const auto leftOut = _held.fullLines.Take(_now))
            Log::Warning("Room \"{}\": no memory left to keep a message of {} bytes for late "
                         "joiners{}",
                         _name, entry.packet->size(), LogBudget::LeftOut(*leftOut));
        return;
    }
    _cachedBytes += entry.packet->size();
    _held.cachedBytes += entry.packet->size();
    _cache.push_back(std::move(entry));
}

// Anything that leaves the cache must lower both byte counts, the room's own and the shared one,
// or the shared bound would fill up with messages long gone.
template <class Predicate>
void Room::Uncache(Predicate predicate) {
    std::erase_if(_cache, [&](const Cached& entry) {
        if (!predicate(entry))
            return false;
        _cachedBytes -= entry.packet->size();
        _held.cachedBytes -= entry.packet->size();
        return true;
    });
}

// Each member has its car, and in the lobby a preview car, but no more: more would box the others
// in and make every device run them.
bool Room::MayCreate(int sender, const std::string& key) const {
    // Drones are exempt from the limit on cars, though Spawn still counts them among the player's
    // objects.
    if (key == DRONE_TEMPLATE)
        return true;
    const auto first = _objects.lower_bound(sender * VIEWS_PER_ACTOR);
    const auto end = _objects.lower_bound((sender + 1) * VIEWS_PER_ACTOR);
    // Asked before the new object is stored, hence "less than": if the limit were 2, a player with
    // one car could add another, and one with two could not.
    return std::count_if(first, end, [](const auto& entry) {
               return entry.second.object.key != DRONE_TEMPLATE;
           }) < Limits::CARS_PER_PLAYER;
}

// The master has room to spare, so that nobody can shut it out by filling the properties up.
bool Room::Merge(Properties& properties, const Properties& update, int sender) const {
    // The update by itself must fit the plain limits, even from the master; exceeding them is a
    // violation. An update that fits but would overfill the stored properties is merely refused.
    Require(Fits(update), "too many properties");
    // Worked out on a copy, so that a refused update leaves the properties as they were.
    Properties merged = properties;
    merged.Apply(update);
    if (!Fits(merged, sender == _master ? 2 : 1))
        return false;
    properties = std::move(merged);
    return true;
}

// States that were held back go first, or a car would return to where it was teleported from.
void Room::Send(Member& member, const SharedBytes& packet, int from) {
    SendStates(member);
    // Connection 0 stands for the server itself. It is also used when the sender gets its own
    // message back, or is no longer a member.
    const auto sender =
        from && from != member.player.actorNumber ? _members.find(from) : _members.end();
    _outbox.Send(member.connection, packet, Delivery::Reliable,
                 sender == _members.end() ? 0 : sender->second.connection);
}

void Room::Send(Member& member, Bytes packet) {
    Send(member, std::make_shared<const Bytes>(std::move(packet)));
}

void Room::Broadcast(Notice notice, int except) {
    // Encoded once and shared by all receivers. Unlike Deliver, this sends on the server's own
    // behalf, not a player's.
    const auto packet = std::make_shared<const Bytes>(EncodeNotice(std::move(notice)));
    for (auto& [actor, member] : _members)
        if (!member.player.inactive && actor != except)
            Send(member, packet);
}

void Room::Pass(Notice notice, int sender) {
    Deliver(std::move(notice), sender, Receivers::Others, {});
}

void Room::Deliver(Notice notice, int sender, Receivers receivers, const std::vector<int>& actors) {
    const auto receives = [&](int actor) {
        switch (receivers) {
        case Receivers::Others: return actor != sender;
        case Receivers::Master: return actor == _master;
        // Numbers that are not in the room have no effect, and one listed twice still gets a
        // single packet.
        case Receivers::Listed: return std::count(actors.begin(), actors.end(), actor) > 0;
        default: return true;
        }
    };
    const auto packet = std::make_shared<const Bytes>(EncodeNotice(std::move(notice)));
    for (auto& [actor, member] : _members)
        if (!member.player.inactive && receives(actor))
            Send(member, packet, sender);
}

// Reliably, behind the objects they belong to.
void Room::SendLastStates(Member& member) {
    Bytes packet;
    for (const auto& [viewId, state] : _lastStates) {
        if (AppendState(packet, {viewId, state}))
            continue;
        // The full packet is swapped for an empty one, and the state that did not fit goes first
        // into that.
        _outbox.Send(member.connection, std::exchange(packet, {}), Delivery::Reliable);
        AppendState(packet, {viewId, state});
    }
    if (!packet.empty())
        _outbox.Send(member.connection, packet, Delivery::Reliable);
}

void Room::SendStates(Member& member) {
    // Unreliable, since a lost pose is soon replaced by a newer one. Members with nothing waiting,
    // among them the inactive ones, get no packet.
    if (!member.states.empty())
        _outbox.Send(member.connection, member.states, Delivery::Unreliable);
    member.states.clear();
}

} // namespace Net
