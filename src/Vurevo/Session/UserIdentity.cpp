/*
 * Builds what a server is shown from two UUIDs in the preferences, the id and a seed, each made
 * and flushed on first use. The account's room key joins them only while the signed-in account has
 * that same id.
 */
#include "Vurevo/Session/UserIdentity.h"

#include "App/ProjectKeys.h"
#include "Core/Crypto.h"
#include "Platform/Prefs.h"
#include "Platform/Services/Account.h"

namespace {

constexpr std::string_view SEED_PREF = "RejoinSeed";

std::string RandomUuid() {
    Bytes bytes = Crypto::RandomBytes(16);
    bytes[6] = (bytes[6] & 0x0F) | 0x40; // version 4
    bytes[8] = (bytes[8] & 0x3F) | 0x80; // the standard variant
    std::string text = Crypto::ToHex(bytes);
    // The positions count the hyphens already inserted, so they must rise; the result has groups
    // of 8, 4, 4, 4 and 12 digits.
    for (const size_t hyphen : {8, 13, 18, 23})
        text.insert(hyphen, "-");
    return text;
}

std::string StoredUuid(std::string_view key) {
    if (Prefs::GetString(key).empty()) {
        Prefs::SetString(key, RandomUuid());
        Prefs::Flush();
    }
    return Prefs::GetString(key);
}

} // namespace

std::string UserIdentity::Id() {
    return StoredUuid(ProjectKeys::USER_ID_PREF);
}

Bytes UserIdentity::RoomKey() {
    if (!Account::IsSignedIn() || Account::Id() != Id())
        return {};
    Account::FetchRoomKey();
    return Account::RoomKey();
}

bool UserIdentity::AwaitingRoomKey() {
    return Account::IsFetchingRoomKey() && Account::Id() == Id();
}

Bytes UserIdentity::SecretFor(const Address& server) {
    // Hashing the address with the seed gives each server its own secret without showing it the
    // seed.
    return Crypto::Sha256(AsBytes(server.ToString() + " " + StoredUuid(SEED_PREF)));
}
