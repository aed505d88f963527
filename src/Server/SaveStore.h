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
    explicit SaveStore(const Path& file);
    ~SaveStore();

    std::optional<std::string> Read(const std::string& account, const std::string& name);

    enum class Outcome {
        Stored, // and on disk
        Older,  // the stored one has been played for longer, and stays
        Full,
    };

    // `replacing` names the played time of a stored save that its player could not read: that
    // one gives way to this, however long it was played.
    Outcome Write(const std::string& account, const std::string& name, int64_t playedMs,
                  const std::string& content, std::optional<int64_t> replacing = std::nullopt);

private:
    std::mutex _mutex;
    std::unique_ptr<SQLite::Database> _database;
};
