/*
 * Checks what the save store accepts, refuses and still holds afterwards, on a database file in a
 * temporary folder. A write names the account, the address it comes from, the save, its played
 * time and its content, and the store's second argument is the budget that the contents are held
 * to. One test adds up sizes against that budget; the other begins with a file in an earlier
 * layout, which has no column for addresses.
 */
#include "Server/SaveStore.h"
#include "Support/TempFolder.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

namespace {

using Outcome = SaveStore::Outcome;

// The saves of the accounts that one address made share its budget, whatever address they are
// written from later; other addresses, and accounts from before addresses were kept, have their
// own.
TEST(SaveStore, HoldsTheAccountsOfAnAddressToItsBudget) {
    const TempFolder folder;
    SaveStore store(folder / "server.db", 1000);
    const std::string kb(400, 'a');
    EXPECT_EQ(store.Write("ann", "10.0.0.2", "SaveFile", 1, kb), Outcome::Stored);
    EXPECT_EQ(store.Write("bob", "10.0.0.2", "SaveFile", 1, kb), Outcome::Stored);
    // Two saves of 400 make 800, and a third would make 1200 of the 1000 allowed. The refusal must
    // not leave an empty account behind either.
    EXPECT_EQ(store.Write("cat", "10.0.0.2", "SaveFile", 1, kb), Outcome::OverBudget);
    EXPECT_FALSE(store.HasAccount("cat"));
    EXPECT_EQ(store.Write("bob", "10.0.0.9", "Other", 1, kb), Outcome::OverBudget);
    // A save that replaces one counts only the difference.
    EXPECT_EQ(store.Write("ann", "10.0.0.9", "SaveFile", 2, std::string(550, 'b')),
              Outcome::Stored);
    EXPECT_EQ(store.Write("ann", "10.0.0.2", "SaveFile", 3, std::string(650, 'c')),
              Outcome::OverBudget);
    EXPECT_EQ(store.Read("ann", "SaveFile"), std::string(550, 'b'));
    EXPECT_EQ(store.Write("dan", "10.0.0.3", "SaveFile", 1, kb), Outcome::Stored);
    // Twice the budget, yet stored: this machine's own address is not held to it.
    EXPECT_EQ(store.Write("eve", "127.0.0.1", "SaveFile", 1, std::string(2000, 'e')),
              Outcome::Stored);
}

TEST(SaveStore, KeepsTheSavesOfAFileFromBeforeAddressesWereCounted) {
    const TempFolder folder;
    {
        SQLite::Database old((folder / "server.db").string(),
                             SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        old.exec(R"(
            CREATE TABLE accounts (secret_hash TEXT PRIMARY KEY,
                                   created TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP);
            CREATE TABLE saves (account TEXT NOT NULL REFERENCES accounts, name TEXT NOT NULL,
                                played_ms INTEGER NOT NULL, content TEXT NOT NULL,
                                PRIMARY KEY (account, name));
            INSERT INTO accounts (secret_hash) VALUES ('ann');
            INSERT INTO saves VALUES ('ann', 'SaveFile', 50, 'progress');
        )");
    }
    // The first opening meets the earlier layout, the second a file that the store has already
    // opened once. Both must keep the save, and its 50 ms of play must still beat the 40 offered.
    for (int opening = 0; opening < 2; ++opening) {
        SaveStore store(folder / "server.db", 10);
        EXPECT_EQ(store.Read("ann", "SaveFile"), "progress");
        EXPECT_EQ(store.Write("ann", "10.0.0.2", "SaveFile", 40, "older"), Outcome::Older);
    }
    SaveStore store(folder / "server.db", 10);
    EXPECT_EQ(store.Write("ann", "10.0.0.2", "SaveFile", 60, std::string(100, 'n')),
              Outcome::Stored);
    EXPECT_EQ(store.Write("bob", "10.0.0.2", "SaveFile", 1, std::string(100, 'n')),
              Outcome::OverBudget);
}

} // namespace
