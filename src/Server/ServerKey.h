// The server's own secret, from which it derives the key that each account answers the rooms'
// challenges with. Made on the first start and kept in the data folder, for its owner's eyes only:
// whoever reads it can prove any player's id in rooms.
#pragma once

#include "Core/Bytes.h"
#include "Core/Files.h"

// Throws when there is none and none can be made.
Bytes LoadServerKey(const Path& dataFolder);
