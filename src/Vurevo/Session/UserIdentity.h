// Who this device is to a server. Both values are made on first use and then kept.
#pragma once

#include "Core/Address.h"
#include "Core/Bytes.h"

namespace UserIdentity {

// A random UUID, until signing in replaces it with the account's player id.
std::string Id();

// Proves the id on a rejoin, also after a restart. No server can use it on another.
Bytes SecretFor(const Address& server);

// Shows the server that the id is this player's own, when it is the account's and the server has
// given the key; else empty. Asks for the key when there is none.
Bytes RoomKey();
// The account's room key is on its way, and the server should have it before the lobby or a room.
bool AwaitingRoomKey();

} // namespace UserIdentity
