// The part of Network.h that opens and closes the link, and moves messages through it.
#include "Core/Crypto.h"
#include "Core/PlayerSecret.h"
#include "Core/Text.h"
#include "Engine/Assets/Scenes.h"
#include "Engine/Multiplayer/Client.h"
#include "Engine/Scene/Time.h"
#include "Net/Limits.h"
#include "Net/StatePacket.h"

namespace Network {

namespace {

// Behind a long pause, states are dropped from here on; newer ones will follow.
constexpr size_t MOST_QUEUED_STATES = 1000;

std::unique_ptr<Client> theClient;

// The link and the state are set before the hello is submitted: offline, the answer is handled
// inside Submit, and the welcome is ignored unless the state is Connecting.
void Open(std::unique_ptr<Net::Link> link, bool offline) {
    Client& client = TheClient();
    client.link = std::move(link);
    client.offline = offline;
    client.state = State::Connecting;
    client.clock = {};
    Submit(client.identity);
    Flush();
}

void Close(DisconnectCause cause) {
    Client& client = TheClient();
    // Noted before ForgetRoom ends the stay. Leaving on purpose, or an offline room, gives nothing
    // to rejoin.
    if (client.room && cause != DisconnectCause::ByClient && !client.offline)
        client.lostRoom = client.room->name;
    client.link.reset();
    client.inbox.clear();
    client.offline = false;
    client.challenge.clear();
    client.rejoinWhenConnected = false;
    client.enteringLobby = false;
    client.state = State::Disconnected;
    ForgetRoom();
    // Raised last, when the state is already Disconnected, so a handler may call Connect, which
    // refuses in any other state.
    OnDisconnected.Raise(cause);
}

template <class Notice>
void Dispatch(Notice& notice) {
    // Notices for which NetViews has an overload, such as Call or Spawned, go there; the rest go
    // to the Handle functions of this namespace.
    if constexpr (requires { NetViews::Handle(notice); })
        NetViews::Handle(notice);
    else
        Handle(notice);
}

void Process(const Bytes& packet) {
    const bool leaving = TheClient().state == State::Leaving;
    if (Net::IsStatePacket(packet))
        return NetViews::ReceiveStates(packet);
    auto notice = Net::DecodeNotice(packet);
    if (!notice)
        return Close(DisconnectCause::BadTraffic);
    // On the way out of a room, notices other than LeftRoom are dropped, since what they speak of
    // is about to be forgotten.
    if (!leaving || std::holds_alternative<Net::Tell::LeftRoom>(*notice))
        std::visit([](auto& content) { Dispatch(content); }, *notice);
}

// Answers about the time are of no use once they have waited in the queue.
bool TakeTimeAnswer(const Net::Link::Packet& packet) {
    // The first byte of an encoded notice tells its kind, so encoding an empty answer yields the
    // byte to compare with.
    static const uint8_t NUMBER = Net::EncodeNotice(Net::Tell::Time{}).front();
    if (packet.bytes.empty() || packet.bytes.front() != NUMBER)
        return false;
    if (auto notice = Net::DecodeNotice(packet.bytes)) {
        const auto& time = std::get<Net::Tell::Time>(*notice);
        // The difference is not finite if either time is infinite or not a number, so one test
        // keeps both out of the clock.
        if (std::isfinite(time.serverTime - time.clientTime))
            TheClient().clock.AddAnswer(time.clientTime, time.serverTime, packet.arrival);
        TheClient().playersOnline = time.playersOnline;
    }
    // True even when decoding failed: such a packet is dropped here and does not close the
    // connection, as it would in Process.
    return true;
}

// A pause holds back what a scene might act on, but not the way to a server or out of a room.
bool IsHeld(const Client& client) {
    return client.paused && client.state != State::Connecting && client.state != State::Leaving;
}

// Handlers may send, pause or disconnect, and offline they come back in here.
void Drain() {
    Client& client = TheClient();
    for (Net::Link::Packet& packet : client.link->Receive()) {
        // The limit counts every packet in the inbox, but only states are dropped for it. With
        // 1000 waiting, a call is still queued, as nothing later would replace it.
        const bool surplus =
            client.inbox.size() >= MOST_QUEUED_STATES && Net::IsStatePacket(packet.bytes);
        if (!surplus && !TakeTimeAnswer(packet))
            client.inbox.push_back(std::move(packet.bytes));
    }
    // Checked again for each packet, so a handler that pauses the queue keeps the next one
    // waiting. One that disconnects empties the inbox, which ends the loop before the deleted link
    // is used.
    while (!client.inbox.empty() && !IsHeld(client)) {
        // Moved out and popped before it is processed, because a handler may enter Drain again or
        // clear the inbox.
        const Bytes packet = std::move(client.inbox.front());
        client.inbox.pop_front();
        Process(packet);
    }
}

// Keeps the rate on average, and does not try to make up for a long frame.
bool TakeTick(double& next, int rate) {
    const double now = Time::RealNow();
    if (now < next)
        return false;
    const double period = 1.0 / std::max(rate, 1);
    // At a rate of 10, due at 5.00 and called at 5.02, the next tick is at 5.10, so the small
    // delay does not add up. Called at 6.00, it is at 6.05: one tick is taken and the missed ones
    // are skipped.
    next = std::max(next, now - period / 2) + period;
    return true;
}

} // namespace

Client& TheClient() {
    if (!theClient) {
        // Assigned before SetIdentity, which calls TheClient() itself and would otherwise recurse
        // without end. The random identity serves until another is set.
        theClient = std::make_unique<Client>();
        SetIdentity(Crypto::ToHex(Crypto::RandomBytes(16)), Crypto::RandomBytes(32));
        Scenes::OnLoaded.Subscribe(theClient->subscriber, [] {
            // Lifts only the pause that LoadLevel made; one set by hand outlasts a scene loaded in
            // another way.
            if (std::exchange(theClient->loadingLevel, false))
                SetQueuePaused(false);
        });
    }
    return *theClient;
}

// The link must be open. Offline, Drain runs the handlers for the answer within this call, so the
// client's state may have changed when it returns.
bool Submit(Net::Request request) {
    Client& client = TheClient();
    Bytes packet = Net::EncodeRequest(std::move(request));
    if (packet.size() > Net::Limits::MESSAGE_BYTES) {
        Log::Error("A message of {} bytes is too large to send", packet.size());
        return false;
    }
    client.link->Send(std::move(packet));
    if (client.offline)
        Drain();
    return true;
}

bool SubmitInRoom(Net::Request request) {
    return InRoom() && Submit(std::move(request));
}

std::string ShortName(std::string_view name) {
    constexpr size_t MOST_BYTES_PER_UNIT = 3;
    // Divided by three, the byte limit holds even when every unit takes three bytes: a limit of 90
    // would leave 30 units.
    return Text::Truncate(Text::Repair(name), Net::Limits::NAME_BYTES / MOST_BYTES_PER_UNIT);
}

Config& Configuration() {
    return TheClient().config;
}

// Takes effect with the next connection, as the identity is sent by Open and not again here.
void SetIdentity(std::string userId, Bytes secret, Bytes roomKey) {
    Client& client = TheClient();
    client.outsideRoom.userId = client.identity.userId = ShortName(userId);
    client.identity.secret = std::move(secret);
    client.roomKey = std::move(roomKey);
}

// The key and the challenge may come in either order: a key that comes first is kept until the
// welcome calls this again, and a challenge that comes first waits in the client. The exchange
// empties it, so each challenge is answered once.
void ProveWith(Bytes roomKey) {
    Client& client = TheClient();
    if (roomKey.empty())
        return;
    client.roomKey = std::move(roomKey);
    if (client.state == State::Connected && !client.offline && !client.challenge.empty())
        Submit(Net::Ask::Prove{
            PlayerSecret::AnswerOf(client.roomKey, std::exchange(client.challenge, {}))});
}

const std::string& Nickname() {
    return TheClient().identity.nickname;
}

// Kept in the identity for later connections, in the player used outside rooms and in the current
// room's entry; the server is told only if there is a link.
void SetNickname(std::string_view nickname) {
    Client& client = TheClient();
    const std::string name = ShortName(nickname);
    client.outsideRoom.nickname = client.identity.nickname = name;
    if (client.room)
        client.players[client.localActor].nickname = name;
    if (client.link)
        Submit(Net::Ask::Rename{name});
}

State CurrentState() {
    return TheClient().state;
}

std::string_view NameOf(State state) {
    constexpr std::array NAMES{"Disconnected", "Connecting", "Connected", "InLobby",
                               "Joining",      "InRoom",     "Leaving"};
    // Indexed by the state's value, so the names must stay in the order of the enumerators.
    return NAMES[size_t(state)];
}

// True from the first attempt on, so while Connecting too; IsConnectedAndReady leaves out the
// states in between.
bool IsConnected() {
    return CurrentState() != State::Disconnected;
}

bool IsConnectedAndReady() {
    const State state = CurrentState();
    return state == State::Connected || state == State::InLobby || state == State::InRoom;
}

bool IsOffline() {
    return TheClient().offline;
}

// True means only that the attempt has begun; OnConnected or OnDisconnected tells how it went. The
// address is kept for Reconnect.
bool Connect(const Address& server) {
    if (IsConnected())
        return false;
    TheClient().server = server;
    const Config& config = Configuration();
    Open(Net::ConnectTo(server,
                        {config.keepAliveSeconds, config.maxResends, config.patienceSeconds}),
         false);
    return true;
}

bool Reconnect() {
    const auto server = TheClient().server;
    return server && Connect(*server);
}

bool ReconnectAndRejoin() {
    Client& client = TheClient();
    if (client.lostRoom.empty() || !Reconnect())
        return false;
    // Set in time, because the welcome is not handled before a later Receive. Close clears it if
    // the attempt fails.
    client.rejoinWhenConnected = true;
    return true;
}

void Disconnect() {
    // Cleared even when already disconnected, so that ReconnectAndRejoin does not return to a room
    // the player has given up.
    TheClient().lostRoom.clear();
    if (IsConnected())
        Close(DisconnectCause::ByClient);
}

void SetOffline(bool offline) {
    if (offline == IsOffline())
        return;
    Disconnect();
    if (offline)
        Open(Net::ConnectOffline(Time::RealNow), true);
}

double SharedTime() {
    const Client& client = TheClient();
    return client.link && !client.offline ? client.clock.At(client.link->Now()) : Time::RealNow();
}

int PingMs() {
    return TheClient().link ? TheClient().link->PingMs() : 0;
}

int PlayersOnline() {
    return TheClient().playersOnline;
}

void SetQueuePaused(bool paused) {
    TheClient().paused = paused;
}

bool IsQueuePaused() {
    return TheClient().paused;
}

void Flush() {
    if (TheClient().link)
        TheClient().link->Flush();
}

bool LoadLevel(std::string_view scene) {
    if (!Scenes::Load(scene))
        return false;
    // Messages wait until the scene has loaded, so that they do not reach the views of the old
    // one. A load that is refused leaves the queue as it was.
    TheClient().loadingLevel = true;
    SetQueuePaused(true);
    return true;
}

float LevelLoadingProgress() {
    return TheClient().loadingLevel ? 0.0f : 1.0f;
}

void Handle(Net::Tell::Welcome& notice) {
    Client& client = TheClient();
    if (client.state != State::Connecting)
        return;
    client.state = State::Connected;
    if (!client.offline) {
        client.clock.Guess(client.link->Now(), notice.serverTime);
        client.playersOnline = notice.playersOnline;
        // Before anything else, so that the server knows whose id it is when a room is joined.
        client.challenge = std::move(notice.challenge);
        ProveWith(client.roomKey);
    }
    // Requested before OnConnected is raised, so it goes out ahead of whatever the handlers ask
    // for.
    if (std::exchange(client.rejoinWhenConnected, false))
        RejoinRoom(client.lostRoom);
    OnConnected.Raise();
}

// Taken before it reaches the queue.
void Handle(Net::Tell::Time&) {}

void Driver::Receive() {
    Client& client = TheClient();
    // Packets that came before the link closed are handled first. The link is tested again below,
    // since a handler may have disconnected.
    if (client.link)
        Drain();
    if (const auto cause = client.link ? client.link->Closed() : std::nullopt)
        Close(*cause);
}

void Driver::Send() {
    Client& client = TheClient();
    if (!client.link || client.offline)
        return;
    bool due = TakeTick(client.nextSend, client.config.sendRate);
    // The room is tested first, so that no serialization tick is used up outside one.
    if (InRoom() && TakeTick(client.nextSerialization, client.config.serializationRate)) {
        NetViews::SendStates();
        due = true;
    }
    if (client.state != State::Connecting && client.clock.TakeTurnToAsk(client.link->Now())) {
        // Carries the time of asking, so it is flushed in this same call: waiting for the next
        // send tick would count as travel time.
        client.link->Send(Net::EncodeRequest(Net::Ask::Time{client.link->Now()}),
                          Net::Delivery::Unreliable);
        due = true;
    }
    if (due)
        Flush();
}

void Driver::Reset() {
    // Raises no events. The next call of TheClient() starts over with a new random identity.
    theClient.reset();
}

} // namespace Network
