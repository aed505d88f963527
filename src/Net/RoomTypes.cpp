/*
 * Gives room errors as sentences addressed to the player, and disconnect causes as short names,
 * which the hub puts into its log line when a connection closes. Both switches name every
 * enumerator and have no default, so a compiler that warns of unhandled enumerators will point
 * here when one is added.
 */
#include "Net/RoomTypes.h"

namespace Net {

std::string_view Describe(RoomError error) {
    switch (error) {
    case RoomError::NameTaken: return "A room of that name already exists.";
    case RoomError::Full: return "The room is full.";
    case RoomError::Closed: return "The room is closed.";
    case RoomError::AlreadyJoined: return "You are already in this room.";
    case RoomError::NoPlaceKept: return "Your place in the room is no longer kept.";
    case RoomError::TooManyRooms: return "The server cannot hold any more rooms.";
    case RoomError::TooManyOfYours: return "You have opened too many rooms. Leave one first.";
    case RoomError::Busy: return "The server is busy. Try again in a moment.";
    case RoomError::InactiveMember: return "You are still a member of this room.";
    case RoomError::NoSuchRoom: return "The room no longer exists.";
    }
    // Reached when the number is no enumerator, such as 200: the caller gets empty text and no
    // error.
    return "";
}

std::string_view NameOf(DisconnectCause cause) {
    switch (cause) {
    case DisconnectCause::Timeout: return "Timeout";
    case DisconnectCause::ByClient: return "ByClient";
    case DisconnectCause::Unreachable: return "Unreachable";
    case DisconnectCause::ServerStopped: return "ServerStopped";
    case DisconnectCause::ServerFull: return "ServerFull";
    case DisconnectCause::WrongVersion: return "WrongVersion";
    case DisconnectCause::BadTraffic: return "BadTraffic";
    case DisconnectCause::Replaced: return "Replaced";
    case DisconnectCause::Idle: return "Idle";
    case DisconnectCause::TooFarBehind: return "TooFarBehind";
    }
    // Here too a number without an enumerator falls through the switch.
    return "Unknown";
}

} // namespace Net
