// The account's saved games. Each has a copy on this device, kept by account, and one on the
// server when that can be reached. The server keeps whichever copy it is given unless it holds one
// played for longer; which of the two a device takes is the caller's to decide, by what the device
// knows of the server's copy.
#pragma once

#include "Core/Bytes.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

struct SavedGame {
    Bytes data;
    int64_t playedMs = 0;
    std::string description;
};

namespace SavedGames {

// The server's copy for the signed-in account.
struct ServerCopy {
    enum class State { OutOfReach, Missing, Present };
    State state = State::OutOfReach;
    // Present: nothing when not even its played time can be read, and no data when only that can.
    std::optional<SavedGame> game;
    // Present: tells this copy from every other.
    std::string identity;
};

// What a device knows of an account's copy on the server.
struct Sync {
    // The identity of the server's copy when this device last put one there or took one from it.
    std::string seen;
    // The device has progress of the account that may not be on the server yet.
    bool pending = false;
    // The device began the account as a new player, without any copy from the server.
    bool fromScratch = false;
};

// Answers within a few seconds, whatever the server does.
void Fetch(const std::string& name, std::function<void(const ServerCopy&)> done);

std::optional<SavedGame> DeviceCopy(const std::string& name, const std::string& account);
std::optional<Sync> SyncOf(const std::string& name, const std::string& account);
// Those whose copies this device holds.
std::vector<std::string> AccountsOnDevice(const std::string& name);

// The signed-in account begins on this device as a new player, not from the server's copy.
void BeginFromScratch(const std::string& name);
// Puts an account's progress aside on this device, as newer than its server copy.
bool KeepAside(const std::string& name, const std::string& account, const SavedGame& game);
// The server's copy is now the signed-in account's copy on this device too.
void TakeServerCopy(const std::string& name, const ServerCopy& copy);

// Keeps the signed-in account's copy on this device before it returns, which is what the result
// says; with `upload`, sends it to the server too, and `answered` hears whether the server took it.
// Until it has, the device counts the copy as pending. `replacing` is the played time of a copy
// that turned out to be unreadable: the server gives that one up however long it was played.
bool Commit(const std::string& name, const SavedGame& game, bool upload = true,
            std::optional<int64_t> replacing = std::nullopt,
            std::function<void(bool taken)> answered = {});

} // namespace SavedGames
