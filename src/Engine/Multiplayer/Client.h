// The state behind Network.h, shared by the files of this folder and private to it.
#pragma once

#include "Engine/Multiplayer/NetView.h"
#include "Engine/Multiplayer/SharedClock.h"
#include "Net/Transport/Link.h"

#include <deque>

namespace Network {

struct Client {
    Config config;
    Net::Ask::Hello identity;
    Bytes roomKey;   // answers the server's challenge; never sent
    Bytes challenge; // of this connection's welcome, while it waits for the room key
    std::optional<Address> server;

    std::unique_ptr<Net::Link> link;
    State state = State::Disconnected;
    bool offline = false;
    std::deque<Bytes> inbox;
    bool paused = false;
    bool loadingLevel = false;
    SharedClock clock;
    int playersOnline = 0;
    double nextSend = 0;
    double nextSerialization = 0;

    std::optional<Room> room;
    std::map<int, Player> players;
    Player outsideRoom; // the local player, while there is no room
    int localActor = 0;
    int masterActor = 0;
    std::string lostRoom; // where a place may still be kept
    bool rejoinWhenConnected = false;
    bool joiningFromLobby = false;
    bool enteringLobby = false; // until the server lets it in, or refuses

    std::map<int, Ref<NetView>> views;
    int lastViewId = 0;
    Subscriber subscriber;
};

Client& TheClient();

// False when the request is too large to send. Offline it has been answered on return.
bool Submit(Net::Request request);
// The same, and false outside a room.
bool SubmitInRoom(Net::Request request);
// Ends the stay in the room, if any, on this device, and raises OnLeftRoom.
void ForgetRoom();
// Within the length that the server accepts.
std::string ShortName(std::string_view name);

void Handle(Net::Tell::Welcome& notice);
void Handle(Net::Tell::Time& notice);
void Handle(Net::Tell::JoinedLobby& notice);
void Handle(Net::Tell::RoomList& notice);
void Handle(Net::Tell::Refused& notice);
void Handle(Net::Tell::JoinedRoom& notice);
void Handle(Net::Tell::LeftRoom& notice);
void Handle(Net::Tell::PlayerEntered& notice);
void Handle(Net::Tell::PlayerLeft& notice);
void Handle(Net::Tell::PlayerRenamed& notice);
void Handle(Net::Tell::RoomSettingsSet& notice);
void Handle(Net::Tell::RoomPropertiesSet& notice);
void Handle(Net::Tell::PlayerPropertiesSet& notice);
void Handle(Net::Tell::Event& notice);

} // namespace Network

// The room's views together, and the messages that concern them.
class NetViews {
public:
    static Object* Instantiate(std::string_view key, const Pose& pose);
    // From the room, and so on every device.
    static void Despawn(NetView& view);
    // On this device alone.
    static void DestroyAll();

    static void SendStates();
    static void ReceiveStates(ByteSpan packet);

    static void Handle(Net::Tell::Call& notice);
    static void Handle(Net::Tell::Spawned& notice);
    static void Handle(Net::Tell::Despawned& notice);
    static void Handle(Net::Tell::OwnerChanged& notice);
    static void Handle(Net::Tell::OwnershipWanted& notice);

private:
    static NetView* Create(std::string_view key, const Pose& pose, int id, int owner);
    static void Remove(NetView& view);
};
