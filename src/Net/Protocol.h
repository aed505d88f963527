// The messages between a client and the server; docs/protocol.md describes them. A message's number
// on the wire is its place in `Request` or `Notice`, and its fields travel as `Fields` lists them:
// changing either means raising PROTOCOL_VERSION.
#pragma once

#include "Net/RoomTypes.h"

namespace Net {

inline constexpr uint32_t PROTOCOL_VERSION = 4;

enum class Delivery { Reliable, Unreliable };

struct NoFields {
    auto Fields() { return std::tie(); }
};

// From a client.
namespace Ask {

struct Hello {
    std::string userId;
    Bytes secret; // proves, on a rejoin, that this is the same player; never passed on
    std::string nickname;
    auto Fields() { return std::tie(userId, secret, nickname); }
};
// Shows that the id of the hello is the player's own, by answering the welcome's challenge with
// the key that the server gave the account. At most once, before entering the lobby or a room.
struct Prove {
    Bytes answer;
    auto Fields() { return std::tie(answer); }
};
struct Time {
    double clientTime = 0;
    auto Fields() { return std::tie(clientTime); }
};
struct Rename {
    std::string nickname;
    auto Fields() { return std::tie(nickname); }
};
struct JoinLobby : NoFields {};
struct LeaveLobby : NoFields {};
struct CreateRoom {
    std::string name; // when empty, the server chooses one
    RoomOptions options;
    auto Fields() { return std::tie(name, options); }
};
struct JoinRoom {
    std::string name;
    bool rejoin = false;
    auto Fields() { return std::tie(name, rejoin); }
};
struct JoinAnyRoom {
    Properties wanted;
    RoomOptions options;               // for the room to create when none matches
    std::string scene;                 // when set, a room that has named another scene is not taken
    std::vector<std::string> passOver; // rooms not to take
    auto Fields() { return std::tie(wanted, options, scene, passOver); }
};
struct LeaveRoom : NoFields {};
struct SetRoomSettings {
    RoomSettings settings;
    auto Fields() { return std::tie(settings); }
};
struct SetRoomProperties {
    Properties update;
    auto Fields() { return std::tie(update); }
};
struct SetPlayerProperties {
    int actor = 0;
    Properties update;
    auto Fields() { return std::tie(actor, update); }
};
struct Event {
    int code = 0;
    Value content;
    Receivers receivers = Receivers::Others;
    std::vector<int> actors;
    Caching caching = Caching::None;
    auto Fields() { return std::tie(code, content, receivers, actors, caching); }
};
struct Call {
    int viewId = 0;
    std::string name;
    Array arguments;
    Receivers receivers = Receivers::Others;
    std::vector<int> actors;
    bool buffered = false;
    auto Fields() { return std::tie(viewId, name, arguments, receivers, actors, buffered); }
};
struct Spawn {
    int viewId = 0;
    std::string key;
    Vec3 position;
    Quat rotation;
    Ownership ownership = Ownership::Fixed;
    auto Fields() { return std::tie(viewId, key, position, rotation, ownership); }
};
struct Despawn {
    int viewId = 0;
    auto Fields() { return std::tie(viewId); }
};
struct ChangeOwner {
    int viewId = 0;
    int owner = 0;
    auto Fields() { return std::tie(viewId, owner); }
};

} // namespace Ask

// From the server.
namespace Tell {

struct Welcome {
    double serverTime = 0;
    int playersOnline = 0;
    Bytes challenge; // random, and never the same twice
    auto Fields() { return std::tie(serverTime, playersOnline, challenge); }
};
struct Time {
    double clientTime = 0;
    double serverTime = 0;
    int playersOnline = 0;
    auto Fields() { return std::tie(clientTime, serverTime, playersOnline); }
};
struct JoinedLobby : NoFields {};
struct RoomList {
    std::vector<RoomInfo> changed;
    auto Fields() { return std::tie(changed); }
};
struct Refused {
    RoomError error = RoomError::NoSuchRoom;
    bool creating = false;
    auto Fields() { return std::tie(error, creating); }
};
struct JoinedRoom {
    std::string name;
    RoomSettings settings;
    Properties properties;
    std::vector<Player> players;
    int actor = 0;
    int master = 0;
    int lastViewId = 0; // the last one this player used before a rejoin
    bool created = false;
    auto Fields() {
        return std::tie(name, settings, properties, players, actor, master, lastViewId, created);
    }
};
struct LeftRoom : NoFields {};
struct PlayerEntered {
    Player player;
    auto Fields() { return std::tie(player); }
};
struct PlayerLeft {
    int actor = 0;
    bool placeKept = false;
    int master = 0;
    auto Fields() { return std::tie(actor, placeKept, master); }
};
struct PlayerRenamed {
    int actor = 0;
    std::string nickname;
    auto Fields() { return std::tie(actor, nickname); }
};
using RoomSettingsSet = Ask::SetRoomSettings;
using RoomPropertiesSet = Ask::SetRoomProperties;
using PlayerPropertiesSet = Ask::SetPlayerProperties;
// The server vouches for who sent a message and for what the sender was at that moment.
struct Origin {
    int sender = 0;
    bool fromMaster = false;
    bool fromController = false;
    bool cached = false;
    auto Fields() { return std::tie(sender, fromMaster, fromController, cached); }
};
struct Event {
    Origin origin;
    int code = 0;
    Value content;
    auto Fields() { return std::tie(origin, code, content); }
};
struct Call {
    Origin origin;
    int viewId = 0;
    std::string name;
    Array arguments;
    auto Fields() { return std::tie(origin, viewId, name, arguments); }
};
struct Spawned {
    Ask::Spawn object;
    int owner = 0;
    auto Fields() { return std::tie(object, owner); }
};
using Despawned = Ask::Despawn;
using OwnerChanged = Ask::ChangeOwner;
struct OwnershipWanted {
    int viewId = 0;
    int actor = 0;
    auto Fields() { return std::tie(viewId, actor); }
};

} // namespace Tell

using Request =
    std::variant<Ask::Hello, Ask::Time, Ask::Rename, Ask::JoinLobby, Ask::LeaveLobby,
                 Ask::CreateRoom, Ask::JoinRoom, Ask::JoinAnyRoom, Ask::LeaveRoom,
                 Ask::SetRoomSettings, Ask::SetRoomProperties, Ask::SetPlayerProperties, Ask::Event,
                 Ask::Call, Ask::Spawn, Ask::Despawn, Ask::ChangeOwner, Ask::Prove>;

using Notice =
    std::variant<Tell::Welcome, Tell::Time, Tell::JoinedLobby, Tell::RoomList, Tell::Refused,
                 Tell::JoinedRoom, Tell::LeftRoom, Tell::PlayerEntered, Tell::PlayerLeft,
                 Tell::PlayerRenamed, Tell::RoomSettingsSet, Tell::RoomPropertiesSet,
                 Tell::PlayerPropertiesSet, Tell::Event, Tell::Call, Tell::Spawned, Tell::Despawned,
                 Tell::OwnerChanged, Tell::OwnershipWanted>;

Bytes EncodeRequest(Request request);
Bytes EncodeNotice(Notice notice);
// Nothing when the packet is not exactly one well-formed message.
std::optional<Request> DecodeRequest(ByteSpan packet);
std::optional<Notice> DecodeNotice(ByteSpan packet);

} // namespace Net
