// What server and clients both know about rooms and the players in them.
#pragma once

#include "Net/Value.h"

#include <array>
#include <tuple>

namespace Net {

// The room property that names the scene the room plays in.
inline constexpr std::string_view LOADED_SCENE_KEY = "loadedScene";

// The room properties that say what the room plays and how the lobby shows it. Only the master sets
// them, as it alone sets the room's capacity and whether it is open.
inline constexpr std::array<std::string_view, 11> MASTERS_KEYS{
    "map",    "gamMod",  "onlMod", "mapObIn",  "GenLvl",        "GenSeed",
    "prpCnt", "MapName", "MapAu",  "FileName", LOADED_SCENE_KEY};

// The one property of another player that the master sets: the player's place in the race.
inline constexpr std::string_view PLACE_KEY = "PP";

// Every networked object is a car, but for the spectator's drone.
inline constexpr std::string_view DRONE_TEMPLATE = "Drone Model";

// A view id below this belongs to a scene. The others are the creator's actor number times this,
// plus a serial number.
inline constexpr int VIEWS_PER_ACTOR = 1000;

struct Player {
    int actorNumber = -1; // from 1 in the order of joining, never reused; -1 outside a room
    std::string userId;
    std::string nickname;
    Properties properties;
    bool inactive = false; // lost the connection, and may still come back
    bool rejoined = false;

    auto Fields() {
        return std::tie(actorNumber, userId, nickname, properties, inactive, rejoined);
    }
};

struct RoomSettings {
    int capacity = 12;
    bool open = true;
    bool visible = true;

    auto Fields() { return std::tie(capacity, open, visible); }
};

struct RoomOptions {
    RoomSettings settings;
    int playerTtlMs = 0;    // how long a dropped player's place is kept
    int emptyRoomTtlMs = 0; // how long the room outlives its last active player
    Properties properties;
    std::vector<std::string> listedKeys; // the properties that the lobby shows

    auto Fields() {
        return std::tie(settings, playerTtlMs, emptyRoomTtlMs, properties, listedKeys);
    }
};

// A room as the lobby shows it.
struct RoomInfo {
    std::string name;
    int playerCount = 0; // with the inactive ones, who keep their places
    RoomSettings settings;
    Properties properties;
    bool removed = false; // closed down or hidden: take it off the list

    auto Fields() { return std::tie(name, playerCount, settings, properties, removed); }
};

// Why a room could not be created or joined. Players see these numbers.
enum class RoomError {
    NameTaken = 101,
    Full = 102,
    Closed = 103,
    AlreadyJoined = 104,
    NoPlaceKept = 105,
    TooManyRooms = 106,
    TooManyOfYours = 107,   // rooms that this player, or its address, has opened
    Busy = 108,             // the player, or its address, has asked for much work just now
    InactiveMember = 32749, // this user still has a place in the room, and should rejoin
    NoSuchRoom = 32758,
};

std::string_view Describe(RoomError error);

enum class DisconnectCause {
    Timeout,
    ByClient,
    Unreachable,
    ServerStopped,
    ServerFull,
    WrongVersion,
    BadTraffic,
    Replaced,     // the same player came back over another connection
    Idle,         // in neither a room nor the lobby for too long
    TooFarBehind, // did not take in what was sent to it
};

std::string_view NameOf(DisconnectCause cause);

enum class Ownership {
    Fixed,
    Takeover, // anybody may take the object
    Request,  // its controller may give it away
};

enum class Receivers { Others, All, Master, Listed };

enum class Caching {
    None,
    WhileSenderStays,
    InRoom, // outlives its sender; the master only
};

} // namespace Net
