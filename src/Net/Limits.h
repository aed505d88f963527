// What one client may send, and make the server hold. The game stays far below all of these.
// docs/server.md lists them with what a player sees at each.
#pragma once

#include <cstddef>

namespace Net::Limits {

inline constexpr size_t MESSAGE_BYTES = 2 << 20;
inline constexpr size_t STATE_PACKET_BYTES = 1100; // with its headers it fits any link's datagram
inline constexpr size_t NAME_BYTES = 200;          // of ids, nicknames, rooms, templates and calls

// Work is counted in messages: a request that looks through or sends out many rooms costs one for
// every so many of them, to its connection and to its address.
inline constexpr double MESSAGES_PER_SECOND = 300;
inline constexpr double MESSAGE_BURST = 1500;
inline constexpr double ADDRESS_WORK_PER_SECOND = 600;
inline constexpr double ADDRESS_WORK_BURST = 3000;
inline constexpr double ROOMS_SEARCHED_PER_MESSAGE = 20;
inline constexpr double BYTES_SENT_PER_MESSAGE = 2048; // the room list, or a room's cache
inline constexpr double MESSAGES_PER_ROOM_CREATED = 20;
inline constexpr double BYTES_PER_SECOND = 64 << 10;
inline constexpr double BYTE_BURST = 3 * MESSAGE_BYTES;

// Waiting for a client that does not read; past either the client is cut off.
inline constexpr size_t UNSENT_BYTES = 6 << 20;
inline constexpr size_t ALL_UNSENT_BYTES = 64 << 20;
// Of what waits for one client, the part that one other player, or one address, has sent it: room
// for the largest message and more, and what is left of the client's own bound for the rest.
inline constexpr size_t RELAYED_BYTES = MESSAGE_BYTES + (512 << 10);
inline constexpr double HELLO_SECONDS = 5;
inline constexpr double IDLE_SECONDS = 30; // in neither a room nor the lobby

// Changes to the room list, past the list that a member gets on entering the lobby.
inline constexpr double LOBBY_BYTES_PER_SECOND = 24 << 10;
inline constexpr double LOBBY_BYTE_BURST = 96 << 10;

inline constexpr size_t PROPERTIES = 64; // of one room or player
inline constexpr size_t PROPERTY_BYTES = 16 << 10;
inline constexpr size_t LISTED_PROPERTIES = 16;
inline constexpr size_t LISTED_VALUE_BYTES = 512;
inline constexpr size_t LISTED_BYTES = 1024; // of one room, all its listed values together

inline constexpr size_t CACHED_MESSAGES = 128; // of one member, or of the room itself
inline constexpr size_t MEMBER_CACHE_BYTES = 128 << 10;
inline constexpr size_t ROOM_CACHE_BYTES = MESSAGE_BYTES + (512 << 10);
inline constexpr size_t ALL_CACHES_BYTES = 64 << 20;
inline constexpr int CARS_PER_PLAYER = 2; // its own and its preview car
inline constexpr int OBJECTS_PER_PLAYER = 4;

inline constexpr int ROOM_CAPACITY = 32;
inline constexpr size_t OBJECTS_PER_ROOM = OBJECTS_PER_PLAYER * ROOM_CAPACITY;
inline constexpr int PLAYER_TTL_MS = 600'000;
inline constexpr int EMPTY_ROOM_TTL_MS = 60'000;
inline constexpr size_t ROOMS = 1000;
inline constexpr size_t ROOMS_PER_CONNECTION = 4; // that it has created and that are still open
inline constexpr size_t ROOMS_PER_ADDRESS = 16;
// A room in which no scene has been named this long after its creation is not matched.
inline constexpr double SCENE_NAMING_SECONDS = 4;
inline constexpr size_t ROOMS_PASSED_OVER = 16; // that one search for a room may name
inline constexpr size_t CONNECTIONS = 2000;
// Of one address, open and kept for players who fell silent together. 127.0.0.1 is exempt.
inline constexpr size_t CONNECTIONS_PER_ADDRESS = 24;
inline constexpr double CONNECTIONS_OPENED_PER_SECOND = 1;
inline constexpr double CONNECTIONS_OPENED_BURST = 2 * CONNECTIONS_PER_ADDRESS;
// An address's budgets outlive its connections until they have filled up again; so many are kept.
inline constexpr size_t ADDRESSES = 4096;
// Who opened a room is remembered this long after it closed, for a search that passes it over.
inline constexpr double OPENERS_SECONDS = 600;
inline constexpr size_t CLOSED_ROOMS_REMEMBERED = 4096;
// Views of the scene itself whose latest state is kept for late joiners; the game has a few.
inline constexpr size_t SCENE_VIEWS_KEPT = 16;

} // namespace Net::Limits
