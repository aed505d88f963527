// The game's side of the room service: the connection, the lobby, the room and its players, room
// events and networked objects. In offline mode the same calls run against a room of its own.
//
// A request returns false when it cannot be made in the present state. Its outcome arrives through
// the events at the end of this file: online in a later frame, offline before the request returns
// (unless the queue is paused). Main thread only.
#pragma once

#include "Core/Address.h"
#include "Core/Event.h"
#include "Core/Math.h"
#include "Net/RoomTypes.h"

class Object;

namespace Network {

using Net::Array;
using Net::Caching;
using Net::DisconnectCause;
using Net::Player;
using Net::Properties;
using Net::Receivers;
using Net::RoomError;
using Net::RoomInfo;
using Net::RoomOptions;
using Net::Value;

// --- Set-up

// Makes and removes the objects that Instantiate asks for, on every device.
class ObjectFactory {
public:
    virtual ~ObjectFactory() = default;
    // Null when the key does not load.
    virtual Object* Instantiate(std::string_view key, Vec3 position, Quat rotation) = 0;
    virtual void Destroy(Object* object) = 0;
};

struct Config {
    int sendRate = 30;            // how often a second messages leave
    int serializationRate = 15;   // how often a second views write their state
    double keepAliveSeconds = 60; // while no frames run, as in the background
    int maxResends = 5;
    double patienceSeconds = 5; // the shortest silence that ends a connection
    // Without one, templates are instantiated as they are.
    std::shared_ptr<ObjectFactory> factory;
};

// The timeouts apply from the next connection on.
Config& Configuration();

// For the next connection. The id is published in rooms. The secret is not: it proves, on a rejoin,
// that the id is one's own. Nor is the room key: with it, the connection answers the server's
// challenge, which shows that an account's id is the player's own.
void SetIdentity(std::string userId, Bytes secret, Bytes roomKey = {});
// A room key that came after the connection was opened: it answers the challenge, unless the
// lobby or a room has been asked for already, when only the next connection can use it.
void ProveWith(Bytes roomKey);
const std::string& Nickname();
void SetNickname(std::string_view nickname);

// --- The connection

enum class State { Disconnected, Connecting, Connected, InLobby, Joining, InRoom, Leaving };

State CurrentState();
std::string_view NameOf(State state);
// There is a connection, or one is being made. Offline mode counts as one.
bool IsConnected();
// Connected, and not on the way to a server or into or out of a room.
bool IsConnectedAndReady();
bool IsOffline();

bool Connect(const Address& server);
// To the server of the last Connect.
bool Reconnect();
// Also takes back the place in the room that the connection was lost in. False without one.
bool ReconnectAndRejoin();
// Takes effect at once, gives up the place in the room, and ends offline mode too.
void Disconnect();
// On drops any server and is ready at once; off leaves the client disconnected.
void SetOffline(bool offline);

// Seconds, the same on every device of a server.
double SharedTime();
int PingMs();
// As the server last said.
int PlayersOnline();

// While paused, what arrives is kept in order, and no event below is raised for it.
void SetQueuePaused(bool paused);
bool IsQueuePaused();
// Sends what is waiting for the next send tick.
void Flush();

// Pauses the queue until the scene stands. False when there is no such scene.
bool LoadLevel(std::string_view scene);
// 1 once the load is over.
float LevelLoadingProgress();

// --- Lobby and rooms

bool JoinLobby();
// Under an empty name the server chooses one.
bool CreateRoom(std::string_view name, RoomOptions options = {});
bool JoinRoom(std::string_view name);
bool RejoinRoom(std::string_view name);
// The fullest open room whose listed properties include `wanted`, that has named no scene yet or
// `scene`, and that is none of `passOver`; or else a new one.
bool JoinRandomOrCreateRoom(Properties wanted, RoomOptions options, std::string scene = {},
                            std::vector<std::string> passOver = {});
// For good, and at once. The room's networked objects go with it.
bool LeaveRoom();

struct Room {
    std::string name;
    Net::RoomSettings settings;
    Properties properties;
};

bool InRoom();
// Null outside a room.
const Room* CurrentRoom();
// Empty outside a room: RoomProperties().Get(GAME_MODE, GameMode::Procedural).
const Properties& RoomProperties();
// They change once the room has agreed, with OnRoomPropertiesChanged. A null removes its key.
bool SetRoomProperties(Properties update);
// Changes this device's copy alone, silently.
void SetUnsentRoomProperty(std::string_view key, Value value);
// These two are the master's alone.
bool SetRoomCapacity(int capacity);
bool SetRoomAccess(bool open, bool visible);

// --- Players. A pointer holds until that player leaves: keep the actor number instead.

// Always there. Its properties start empty in every room, but for a rejoin.
const Player& LocalPlayer();
// The active ones, in the order they joined.
std::vector<const Player*> Players();
// The inactive ones too: those whose link has dropped, while the room keeps their place.
std::vector<const Player*> Members();
// Finds inactive ones too.
const Player* FindPlayer(int actorNumber);
const Player* Master();
bool IsMaster();

// They change once the room has agreed, with OnPlayerPropertiesChanged.
bool SetLocalPlayerProperties(Properties update);
// Another player's only as the master.
bool SetPlayerProperties(const Player& player, Properties update);

// --- Room events, always reliable

struct RoomEvent {
    int code = 0;
    Value content;
    int sender = 0;          // an actor number; the sender of a cached event may have left
    bool fromMaster = false; // at the time of sending
    bool cached = false;     // sent before this player joined
};

bool RaiseEvent(int code, Value content, Receivers receivers = Receivers::Others,
                Caching caching = Caching::None);
bool RaiseEventFor(std::vector<int> actorNumbers, int code, Value content);

// --- Networked objects. See also NetView.h.

// On every device of the room, and for those who join later. The template must be registered as
// networked and have a NetView on its top object. Null when it fails, or outside a room.
Object* Instantiate(std::string_view key, Vec3 position, Quat rotation = {});
// On every device; false for an object that this client does not control. An object without a view
// id is simply destroyed. Whatever else destroys a controlled object, such as a change of scene,
// removes it from the room as well.
bool Destroy(Object& object);
void DestroyOwnObjects();

// --- What happens

// Ready to enter a lobby or room: after connecting, in offline mode, and again after leaving a
// room.
inline Event<> OnConnected;
inline Event<DisconnectCause> OnDisconnected;
inline Event<> OnJoinedLobby;
// The whole list on joining the lobby, then the rooms that changed.
inline Event<const std::vector<RoomInfo>&> OnRoomListChanged;
// Followed by OnJoinedRoom.
inline Event<> OnCreatedRoom;
inline Event<RoomError> OnCreateRoomFailed;
inline Event<> OnJoinedRoom;
inline Event<RoomError> OnJoinRoomFailed;
// Also when the connection is lost, before OnDisconnected.
inline Event<> OnLeftRoom;
// Also on a rejoin.
inline Event<const Player&> OnPlayerEntered;
// When the player leaves, or only becomes inactive (`inactive` says which), and again when the room
// gives up on an inactive one.
inline Event<const Player&> OnPlayerLeft;
inline Event<const Player&> OnMasterChanged;
// With the keys that were set.
inline Event<const Properties&> OnRoomPropertiesChanged;
inline Event<const Player&, const Properties&> OnPlayerPropertiesChanged;
inline Event<const RoomEvent&> OnRoomEvent;

// The frame loop's side.
namespace Driver {
void Receive();
void Send();
// Drops everything and raises nothing.
void Reset();
} // namespace Driver

} // namespace Network
