// What one client may send, and make the server hold. The game stays far below all of these.
#pragma once

#include <cstddef>

namespace Net::Limits {

inline constexpr size_t MESSAGE_BYTES = 2 << 20;
inline constexpr size_t STATE_PACKET_BYTES = 1100; // with its headers it fits any link's datagram
inline constexpr size_t NAME_BYTES = 200;          // of ids, nicknames, rooms, templates and calls

inline constexpr double MESSAGES_PER_SECOND = 300;
inline constexpr double MESSAGE_BURST = 1500;
inline constexpr double BYTES_PER_SECOND = 64 << 10;
inline constexpr double BYTE_BURST = 3 * MESSAGE_BYTES;
inline constexpr size_t UNSENT_BYTES = 16 << 20; // waiting for a client that does not read
inline constexpr double HELLO_SECONDS = 5;

inline constexpr size_t PROPERTIES = 64; // of one room or player
inline constexpr size_t PROPERTY_BYTES = 16 << 10;
inline constexpr size_t LISTED_PROPERTIES = 16;
inline constexpr size_t LISTED_VALUE_BYTES = 512;

inline constexpr size_t CACHED_MESSAGES = 128; // of one member, or of the room itself
inline constexpr size_t MEMBER_CACHE_BYTES = 256 << 10;
inline constexpr size_t ROOM_CACHE_BYTES = 2 * MESSAGE_BYTES;
inline constexpr int OBJECTS_PER_PLAYER = 32;
inline constexpr size_t OBJECTS_PER_ROOM = 1024;

inline constexpr int ROOM_CAPACITY = 32;
inline constexpr int PLAYER_TTL_MS = 600'000;
inline constexpr int EMPTY_ROOM_TTL_MS = 60'000;
inline constexpr size_t ROOMS = 1000;
inline constexpr size_t CONNECTIONS = 2000;
inline constexpr size_t CONNECTIONS_PER_ADDRESS = 24; // 127.0.0.1 is exempt

} // namespace Net::Limits
