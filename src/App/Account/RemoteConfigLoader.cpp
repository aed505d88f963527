/*
 * Settles who the player is, then fetches the remote settings and applies them. Initialize uses
 * the server's id when there is a code and the sign-in succeeds, and otherwise the id known here;
 * in both cases the fetch follows, so the id is dealt with before the settings arrive. Each entry
 * is read behind its own guard, so a bad one falls back without touching the others.
 */
#include "App/Account/RemoteConfigLoader.h"

#include "App/Account/Authentication.h"
#include "App/ProjectKeys.h"
#include "Core/Json.h"
#include "Core/Version.h"
#include "Platform/Prefs.h"
#include "Platform/Services/Account.h"
#include "Platform/Services/RemoteConfig.h"

namespace RemoteConfigLoader {
namespace {

constexpr int DEFAULT_RATE = 15;
constexpr int MAX_RATE = 60;

// Indexed by the numeric value of RemoteConfig::Origin, so the order here must follow that enum.
constexpr std::array ORIGIN_NOTES{
    "No settings loaded this session and no local cache file exists; using default values.",
    "No settings loaded this session; using cached values from a previous session.",
    "New settings loaded this session; update values accordingly.",
};

// Turns any standard exception from the reader into the fallback and a warning. Readers can
// therefore reject a value simply by throwing.
template <class T, class Read>
T EntryOr(const char* key, T fallback, Read read) try {
    return read();
} catch (const std::exception& error) {
    Log::Warning("The remote entry \"{}\" is ignored: {}", key, error.what());
    return fallback;
}

// A number out of range is replaced by the fallback, not moved to the nearest limit: a "Send rate"
// of 90 is above 60, so it becomes 15 and not 60.
int ReadNumber(const Json& entries, const char* key, int fallback, int min, int max) {
    return EntryOr(key, fallback, [&] {
        int value = fallback;
        ReadField(entries, key, value);
        if (value < min || value > max)
            throw std::out_of_range(fmt::format("it is not within {}..{}", min, max));
        return value;
    });
}

// The array `field` of an entry that is an object, or the JSON text of one.
template <class Item>
std::vector<Item> ReadList(const Json& entries, const char* key, const char* field,
                           Item (*readItem)(const Json&)) {
    // The list is taken whole or not at all. If the second of three promos has a negative award,
    // ReadPromo throws, the items read so far are dropped and the result is an empty list.
    return EntryOr(key, std::vector<Item>(), [&] {
        const Json record = ObjectOrItsText(entries, key);
        std::vector<Item> items;
        for (const Json& item : ArrayField(record, field))
            items.push_back(readItem(item));
        return items;
    });
}

std::string ReadText(const Json& json) {
    return json.get<std::string>();
}

Promo ReadPromo(const Json& json) {
    Promo promo;
    ReadField(json, "code", promo.code);
    for (const Json& user : ArrayField(json, "users"))
        promo.users.push_back(ReadText(user));
    ReadField(json, "award", promo.award);
    if (promo.award < 0)
        throw std::out_of_range("an award is negative");
    return promo;
}

void Fetch() {
    RemoteConfig::Fetch(
        {"production", std::string(AppVersion())},
        [asker = Authentication::Instance](const Json& entries, RemoteConfig::Origin origin) {
            // The answer may come after the service that asked is gone, and is then dropped.
            if (!asker)
                return;
            // Set before the entries are applied, so that an exception from there can't leave
            // FinishedAuth waiting for good.
            Finished = true;
            Log::Info("{}", ORIGIN_NOTES[size_t(origin)]);
            ApplyRemoteConfig(entries);
        });
}

// Without a server to vouch for it, the id is the one that this device knows.
void UseOwnId() {
    const std::string id =
        Account::IsSignedIn() ? Account::Id() : Prefs::GetString(ProjectKeys::USER_ID_PREF);
    if (!id.empty())
        Authentication::SetPlayerId(id);
}

} // namespace

void Initialize() {
    // Taking the code empties it, so it is used for one sign-in and a second call can't send it
    // again.
    const std::string code = std::exchange(Authentication::GamesServiceAuthCode, {});
    if (code.empty()) {
        UseOwnId();
        Log::Info("Remote config. Anonymously sign in is successful.");
        return Fetch();
    }
    Account::SignInWithCode(code, [asker =
                                       Authentication::Instance](std::optional<std::string> id) {
        if (!asker)
            return;
        if (id)
            Authentication::SetPlayerId(*id);
        else
            UseOwnId();
        Log::Info("Remote config. Sign in with the account {}.", id ? "is successful" : "failed");
        Fetch();
    });
}

void ApplyRemoteConfig(const Json& entries) {
    using namespace ProjectKeys;
    // Every setting is assigned on each call, so an entry that fails to read puts its default back
    // over an earlier value.
    adReward = ReadNumber(entries, "Ad reward", DEFAULT_AD_REWARD, 0, INT32_MAX);
    SEND_RATE = ReadNumber(entries, "Send rate", DEFAULT_RATE, 1, MAX_RATE);
    SERALIZATION_RATE = ReadNumber(entries, "Serialization rate", DEFAULT_RATE, 1, MAX_RATE);
    promosInfo.promos = ReadList(entries, "Promos Info", "promos", ReadPromo);
    allowedVersions = ReadList(entries, "Allowed versions", "versions", ReadText);
    special = EntryOr("Special", Special(), [&] { return Net::ReadSpecial(entries); });
}

} // namespace RemoteConfigLoader
