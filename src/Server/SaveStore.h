// Accounts and their saved games, in SQLite. An account is known only by the hash of its secret.
// Safe to call from several threads.
#pragma once

#include "Core/Files.h"

#include <memory>
#include <mutex>

namespace SQLite {
class Database;
}

class SaveStore {
public:
    // The saves of the accounts that one address has made hold at most `bytesPerAddress` in all,
    // so that no address can fill the file for everyone.
    SaveStore(const Path& file, size_t bytesPerAddress);
    ~SaveStore();

    std::optional<std::string> Read(const std::string& account, const std::string& name);
    bool HasAccount(const std::string& account);

    enum class Outcome {
        Stored, // and on disk
        Older,  // the stored one has been played for longer, and stays
        Full,
        OverBudget, // of the address that made the account
    };

    // `replacing` names the played time of a stored save that its player could not read: that
    // one gives way to this, however long it was played. `address` is kept for a new account: the
    // account's saves count towards its budget.
    Outcome Write(const std::string& account, const std::string& address, const std::string& name,
                  int64_t playedMs, const std::string& content,
                  std::optional<int64_t> replacing = std::nullopt);

private:
    const size_t _bytesPerAddress;
    std::mutex _mutex;
    std::unique_ptr<SQLite::Database> _database;
};
