/*
 * Stores accounts and saves through one SQLite connection, which a mutex lends to one call at a
 * time. Write makes its checks and changes in a single transaction: it counts the account's saves,
 * adds the account if it is new, weighs the budget of the address that made it, and then stores
 * the save unless a longer-played one is there. A return or exception before the commit rolls all
 * of it back, a new account included.
 */
#include "Server/SaveStore.h"

#include "Server/Allowance.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

namespace {

constexpr int MAX_SAVES_PER_ACCOUNT = 4;

// Anyone may make an account, so the file is held to 4 GiB. An acknowledged write must outlast a
// power cut, hence the full synchronisation.
constexpr const char* SET_UP = R"(
    PRAGMA journal_mode = WAL;
    PRAGMA synchronous = FULL;
    PRAGMA max_page_count = 1048576;
    CREATE TABLE IF NOT EXISTS accounts (
        secret_hash TEXT PRIMARY KEY,
        created TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP);
    CREATE TABLE IF NOT EXISTS saves (
        account TEXT NOT NULL REFERENCES accounts,
        name TEXT NOT NULL,
        played_ms INTEGER NOT NULL,
        content TEXT NOT NULL,
        PRIMARY KEY (account, name));
)";

// Files from before accounts were counted by address: their accounts belong to none, and count
// towards no budget.
constexpr const char* COUNT_BY_ADDRESS = R"(
    ALTER TABLE accounts ADD COLUMN address TEXT NOT NULL DEFAULT '';
    ALTER TABLE saves ADD COLUMN bytes INTEGER NOT NULL DEFAULT 0;
    UPDATE saves SET bytes = length(CAST(content AS BLOB));
)";

constexpr const char* INDEX_BY_ADDRESS =
    "CREATE INDEX IF NOT EXISTS accounts_by_address ON accounts (address)";

template <class... Values>
SQLite::Statement Prepare(SQLite::Database& database, const char* sql, const Values&... values) {
    SQLite::Statement statement(database, sql);
    // SQLite numbers parameters from 1, and the comma fold runs from left to right, so the first
    // value goes to the first question mark.
    int index = 0;
    (statement.bind(++index, values), ...);
    return statement;
}

} // namespace

SaveStore::SaveStore(const Path& file, size_t bytesPerAddress)
    : _bytesPerAddress(bytesPerAddress),
      _database(std::make_unique<SQLite::Database>(file.string(),
                                                   SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE)) {
    // Outside the transaction below, since SQLite cannot change to WAL within one.
    _database->exec(SET_UP);
    SQLite::Transaction transaction(*_database);
    auto columns = Prepare(*_database, "SELECT 1 FROM pragma_table_info('accounts') "
                                       "WHERE name = 'address'");
    // SET_UP creates the accounts table without this column, so a new file takes this step too.
    // Both columns come in one transaction, because only `address` is looked for: a file with that
    // one alone would never get `bytes`.
    if (!columns.executeStep())
        _database->exec(COUNT_BY_ADDRESS);
    _database->exec(INDEX_BY_ADDRESS);
    transaction.commit();
}

// Defined here because the header only declares SQLite::Database, and the unique_ptr needs the
// whole type to delete it.
SaveStore::~SaveStore() = default;

std::optional<std::string> SaveStore::Read(const std::string& account, const std::string& name) {
    const std::lock_guard lock(_mutex);
    auto query = Prepare(*_database, "SELECT content FROM saves WHERE account = ? AND name = ?",
                         account, name);
    return query.executeStep() ? std::optional(query.getColumn(0).getString()) : std::nullopt;
}

bool SaveStore::HasAccount(const std::string& account) {
    const std::lock_guard lock(_mutex);
    return Prepare(*_database, "SELECT 1 FROM accounts WHERE secret_hash = ?", account)
        .executeStep();
}

SaveStore::Outcome SaveStore::Write(const std::string& account, const std::string& address,
                                    const std::string& name, int64_t playedMs,
                                    const std::string& content,
                                    std::optional<int64_t> replacing) try {
    const std::lock_guard lock(_mutex);
    SQLite::Transaction transaction(*_database);
    // The save being written is left out of the count: an account with four saves can still
    // overwrite one of them, but a fifth name is refused.
    auto others = Prepare(*_database, "SELECT count(*) FROM saves WHERE account = ? AND name != ?",
                          account, name);
    if (others.executeStep() && others.getColumn(0).getInt() >= MAX_SAVES_PER_ACCOUNT)
        return Outcome::Full;
    others.reset();

    // A known account keeps the address that made it, whichever address writes now.
    Prepare(*_database, "INSERT OR IGNORE INTO accounts (secret_hash, address) VALUES (?, ?)",
            account, address)
        .exec();
    auto maker = Prepare(*_database, "SELECT address FROM accounts WHERE secret_hash = ?", account);
    maker.executeStep();
    const std::string madeBy = maker.getColumn(0).getString();
    maker.reset();
    if (!madeBy.empty() && !IsExemptClient(madeBy)) {
        // The save about to be replaced is not counted. With a budget of 1000 bytes and 700 in
        // other saves, new content of 300 just fits, whatever the old one held. total() gives 0
        // where there are no rows; sum() would give null.
        auto held = Prepare(*_database, R"(
            SELECT total(bytes) FROM saves JOIN accounts ON account = secret_hash
            WHERE address = ? AND NOT (account = ? AND name = ?))",
                            madeBy, account, name);
        held.executeStep();
        if (held.getColumn(0).getDouble() + double(content.size()) > double(_bytesPerAddress))
            return Outcome::OverBudget;
    }

    const int64_t bytes = int64_t(content.size());
    // Bare `played_ms` is the stored time, `excluded` the new one. Against a stored 5000, a save
    // of 4000 changes no row and comes out as Older, unless `replacing` is 5000; an equal time
    // replaces. The -1 matches nothing, as the web server refuses negative times.
    const int changed = Prepare(*_database, R"(
        INSERT INTO saves (account, name, played_ms, content, bytes) VALUES (?, ?, ?, ?, ?)
        ON CONFLICT DO UPDATE SET played_ms = excluded.played_ms, content = excluded.content,
                                  bytes = excluded.bytes
        WHERE excluded.played_ms >= played_ms OR played_ms = ?)",
                                account, name, playedMs, content, bytes, replacing.value_or(-1))
                            .exec();
    transaction.commit();
    return changed > 0 ? Outcome::Stored : Outcome::Older;
} catch (const SQLite::Exception& error) {
    // SQLite reports this when max_page_count is reached or the disk is full. The transaction has
    // been rolled back by now, as a function's own catch runs after its locals are gone.
    if (error.getErrorCode() != SQLITE_FULL)
        throw;
    return Outcome::Full;
}
