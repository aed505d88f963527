// The part of Network.h that enters rooms and mirrors the one this client is in.
#include "Engine/Multiplayer/Client.h"
#include "Net/Limits.h"

namespace Network {

namespace {

bool IsBetweenRooms() {
    return CurrentState() == State::Connected || CurrentState() == State::InLobby;
}

// The server takes a proof only before the lobby or a room.
void ForgoProof() {
    TheClient().challenge.clear();
}

bool AskToEnter(Net::Request request) {
    if (!IsBetweenRooms())
        return false;
    ForgoProof();
    Client& client = TheClient();
    // Noted before the state is overwritten, for Refused to go back to. The new state in turn must
    // be set before Submit, because offline the answer can arrive inside that call, and JoinedRoom
    // is ignored in any other state.
    client.joiningFromLobby = client.state == State::InLobby;
    client.state = State::Joining;
    return Submit(std::move(request));
}

bool SubmitSettings() {
    // The whole settings go out, so callers change the local copy first; RoomSettingsSet later
    // replaces that copy with what the room holds.
    return Submit(Net::Ask::SetRoomSettings{TheClient().room->settings});
}

Player* Find(int actor) {
    auto& players = TheClient().players;
    const auto found = players.find(actor);
    return found == players.end() ? nullptr : &found->second;
}

} // namespace

bool JoinLobby() {
    if (!IsBetweenRooms())
        return false;
    ForgoProof();
    TheClient().enteringLobby = Submit(Net::Ask::JoinLobby{});
    return TheClient().enteringLobby;
}

bool CreateRoom(std::string_view name, RoomOptions options) {
    return AskToEnter(Net::Ask::CreateRoom{ShortName(name), std::move(options)});
}

bool JoinRoom(std::string_view name) {
    return AskToEnter(Net::Ask::JoinRoom{std::string(name)});
}

bool RejoinRoom(std::string_view name) {
    return AskToEnter(Net::Ask::JoinRoom{std::string(name), true});
}

bool JoinRandomOrCreateRoom(Properties wanted, RoomOptions options, std::string scene,
                            std::vector<std::string> passOver) {
    return AskToEnter(Net::Ask::JoinAnyRoom{std::move(wanted), std::move(options), std::move(scene),
                                            std::move(passOver)});
}

bool LeaveRoom() {
    if (!InRoom())
        return false;
    Client& client = TheClient();
    // Set before ForgetRoom, so that a handler of OnLeftRoom cannot ask for another room until the
    // server has confirmed the leaving.
    client.state = State::Leaving;
    ForgetRoom();
    // A handler of OnLeftRoom may have disconnected.
    if (client.state == State::Leaving)
        Submit(Net::Ask::LeaveRoom{});
    return true;
}

void ForgetRoom() {
    Client& client = TheClient();
    if (!client.room)
        return;
    // The room goes first, so that InRoom() is already false for anything that runs while the
    // objects are destroyed. The event comes last, when handlers find nothing of the old room.
    client.room.reset();
    client.players.clear();
    client.outsideRoom.properties = {};
    // Actor 0 is not in the map, which makes LocalPlayer fall back to outsideRoom.
    client.localActor = client.masterActor = 0;
    NetViews::DestroyAll();
    OnLeftRoom.Raise();
}

bool InRoom() {
    return TheClient().room.has_value();
}

const Room* CurrentRoom() {
    return InRoom() ? &*TheClient().room : nullptr;
}

const Properties& RoomProperties() {
    // Static, since callers receive a reference that must outlive the call.
    static const Properties NONE;
    return InRoom() ? CurrentRoom()->properties : NONE;
}

bool SetRoomProperties(Properties update) {
    return SubmitInRoom(Net::Ask::SetRoomProperties{std::move(update)});
}

void SetUnsentRoomProperty(std::string_view key, Value value) {
    if (InRoom())
        TheClient().room->properties.Set(key, std::move(value));
}

bool SetRoomCapacity(int capacity) {
    if (!IsMaster())
        return false;
    // The local copy changes before the room has agreed. A capacity of 0 becomes 1, and one above
    // the limit becomes the limit.
    TheClient().room->settings.capacity = std::clamp(capacity, 1, Net::Limits::ROOM_CAPACITY);
    return SubmitSettings();
}

bool SetRoomAccess(bool open, bool visible) {
    if (!IsMaster())
        return false;
    TheClient().room->settings.open = open;
    TheClient().room->settings.visible = visible;
    return SubmitSettings();
}

const Player& LocalPlayer() {
    const Player* player = Find(TheClient().localActor);
    return player ? *player : TheClient().outsideRoom;
}

std::vector<const Player*> Players() {
    std::vector<const Player*> active;
    for (const auto& [actor, player] : TheClient().players)
        if (!player.inactive)
            active.push_back(&player);
    return active;
}

std::vector<const Player*> Members() {
    std::vector<const Player*> members;
    for (const auto& [actor, player] : TheClient().players)
        members.push_back(&player);
    return members;
}

const Player* FindPlayer(int actorNumber) {
    return Find(actorNumber);
}

const Player* Master() {
    return Find(TheClient().masterActor);
}

bool IsMaster() {
    // Outside a room both numbers are 0 and would be equal, so InRoom() has to be asked as well.
    return InRoom() && TheClient().masterActor == TheClient().localActor;
}

bool SetLocalPlayerProperties(Properties update) {
    if (InRoom())
        return SetPlayerProperties(LocalPlayer(), std::move(update));
    // Outside a room there is nobody to agree, so the update applies at once and raises no event.
    // ForgetRoom empties these properties again.
    TheClient().outsideRoom.properties.Apply(update);
    return true;
}

bool SetPlayerProperties(const Player& player, Properties update) {
    // If actor 3 is not the master, it may set its own properties, but a request for actor 5
    // returns false and sends nothing. The local copy changes only with the PlayerPropertiesSet
    // notice.
    return (player.actorNumber == TheClient().localActor || IsMaster()) &&
           SubmitInRoom(Net::Ask::SetPlayerProperties{player.actorNumber, std::move(update)});
}

bool RaiseEvent(int code, Value content, Receivers receivers, Caching caching) {
    return (caching != Caching::InRoom || IsMaster()) &&
           SubmitInRoom(Net::Ask::Event{code, std::move(content), receivers, {}, caching});
}

bool RaiseEventFor(std::vector<int> actorNumbers, int code, Value content) {
    return SubmitInRoom(
        Net::Ask::Event{code, std::move(content), Receivers::Listed, std::move(actorNumbers)});
}

void Handle(Net::Tell::JoinedLobby&) {
    TheClient().enteringLobby = false;
    // The notice may arrive after a room was asked for. Moving to InLobby then would make the
    // JoinedRoom that follows be ignored.
    if (!IsBetweenRooms())
        return;
    TheClient().state = State::InLobby;
    OnJoinedLobby.Raise();
}

void Handle(Net::Tell::RoomList& notice) {
    if (!InRoom())
        OnRoomListChanged.Raise(notice.changed);
}

// A busy server refuses the lobby too, which to the player is the way into a room.
void Handle(Net::Tell::Refused& notice) {
    Client& client = TheClient();
    if (client.state != State::Joining) {
        if (std::exchange(client.enteringLobby, false) && IsBetweenRooms())
            OnJoinRoomFailed.Raise(notice.error);
        return;
    }
    // Restored before the event, so that a handler can ask for another room straight away.
    client.state = client.joiningFromLobby ? State::InLobby : State::Connected;
    client.lostRoom.clear();
    (notice.creating ? OnCreateRoomFailed : OnJoinRoomFailed).Raise(notice.error);
}

void Handle(Net::Tell::JoinedRoom& notice) {
    Client& client = TheClient();
    if (client.state != State::Joining)
        return;
    client.state = State::InRoom;
    client.room = Room{std::move(notice.name), notice.settings, std::move(notice.properties)};
    for (Player& player : notice.players)
        client.players[player.actorNumber] = player;
    client.localActor = notice.actor;
    client.masterActor = notice.master;
    // NextViewId counts on from here, so a returning player need not start again at ids it has
    // used.
    client.lastViewId = notice.lastViewId;
    client.lostRoom.clear();
    if (notice.created)
        OnCreatedRoom.Raise();
    OnJoinedRoom.Raise();
}

void Handle(Net::Tell::LeftRoom&) {
    if (CurrentState() != State::Leaving)
        return;
    TheClient().state = State::Connected;
    OnConnected.Raise();
}

// Handlers get copies of players, since any of them may leave the room.
void Handle(Net::Tell::PlayerEntered& notice) {
    if (!InRoom())
        return;
    // A returning player's old entry is overwritten, and with it the inactive mark.
    TheClient().players[notice.player.actorNumber] = notice.player;
    OnPlayerEntered.Raise(notice.player);
}

void Handle(Net::Tell::PlayerLeft& notice) {
    Client& client = TheClient();
    Player* player = Find(notice.actor);
    if (!player)
        return;
    // A dropped link raises OnPlayerLeft with inactive set; when the room later gives up the
    // place, wasActive and placeKept are both false and it is raised again. Only a further notice
    // for an inactive player whose place is still kept raises nothing.
    const bool wasActive = !player->inactive;
    player->inactive = notice.placeKept;
    // Copied before the erase, which leaves the pointer dangling.
    const Player leaver = *player;
    if (!notice.placeKept)
        client.players.erase(notice.actor);
    // The new master is in place before OnPlayerLeft is raised, so its handlers already see the
    // successor.
    const bool newMaster = std::exchange(client.masterActor, notice.master) != notice.master;

    if (wasActive || !notice.placeKept)
        OnPlayerLeft.Raise(leaver);
    // Master() is null if a handler of OnPlayerLeft has left the room meanwhile.
    if (newMaster && Master())
        OnMasterChanged.Raise(Player(*Master()));
}

void Handle(Net::Tell::PlayerRenamed& notice) {
    if (Player* player = Find(notice.actor))
        player->nickname = std::move(notice.nickname);
}

void Handle(Net::Tell::RoomSettingsSet& notice) {
    if (InRoom())
        TheClient().room->settings = notice.settings;
}

void Handle(Net::Tell::RoomPropertiesSet& notice) {
    if (!InRoom())
        return;
    // Applied before the event, so that handlers reading RoomProperties() find the new values.
    TheClient().room->properties.Apply(notice.update);
    OnRoomPropertiesChanged.Raise(notice.update);
}

void Handle(Net::Tell::PlayerPropertiesSet& notice) {
    Player* player = Find(notice.actor);
    if (!player)
        return;
    player->properties.Apply(notice.update);
    OnPlayerPropertiesChanged.Raise(Player(*player), notice.update);
}

void Handle(Net::Tell::Event& notice) {
    const Net::Tell::Origin& origin = notice.origin;
    OnRoomEvent.Raise(
        {notice.code, std::move(notice.content), origin.sender, origin.fromMaster, origin.cached});
}

} // namespace Network
