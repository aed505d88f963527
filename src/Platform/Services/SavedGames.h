// The account's saved games. Each has a copy on this device and, when it can be reached, one on the
// server. Of two copies the one played for longer holds, and on a tie this device's.
#pragma once

#include "Core/Bytes.h"

#include <functional>
#include <optional>
#include <string>

struct SavedGame {
    Bytes data;
    int64_t playedMs = 0;
    std::string description;
};

namespace SavedGames {

struct Opened {
    std::optional<SavedGame> game; // nothing when there is no copy
};

// Answers within a few seconds, whatever the server does.
void Open(const std::string& name, std::function<void(const Opened&)> done);

// On this device before it returns, which is what the result says. The server's copy follows,
// unless that one has been played for longer. `replacing` is the played time of a copy that turned
// out to be unreadable: the server gives that one up however long it was played.
bool Commit(const std::string& name, const SavedGame& game,
            std::optional<int64_t> replacing = std::nullopt);

} // namespace SavedGames
