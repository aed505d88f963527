#include "App/Account/Authentication.h"

#include "App/Account/PlayTimeManager.h"
#include "App/Account/PlayerData.h"
#include "App/Account/RemoteConfigLoader.h"
#include "App/Rewards/EverydayReward.h"
#include "Core/Clock.h"
#include "Core/Json.h"
#include "Engine/Assets/Strings.h"
#include "Platform/Prefs.h"
#include "Platform/Services/Account.h"

#include <fmt/chrono.h>

namespace {

using ServerCopy = SavedGames::ServerCopy;
constexpr const char* SAVE_NAME = Authentication::SAVE_NAME;

void Note(std::string_view text) {
    Log::Warning("Account. {}", text);
}

std::string Describe(const PlayerData& data) {
    const std::time_t now = std::chrono::system_clock::to_time_t(Clock::Calendar());
    return Strings::Format("account.saveDescription",
                           {{"Date", fmt::format("{:%F %R}", fmt::localtime(now))},
                            {"Money", std::to_string(data.money)},
                            {"Cars", std::to_string(data.savedCars.size())}});
}

SavedGame GameOf(const PlayerData& data) {
    const auto played = std::chrono::duration_cast<std::chrono::milliseconds>(
        PlayTimeManager::Minutes(data.playTime));
    return {data.Pack(), played.count(), Describe(data)};
}

std::optional<PlayerData> ReadCopy(const std::optional<SavedGame>& game) {
    return game ? PlayerData::Unpack(game->data) : std::nullopt;
}

// The same but for the time played.
bool SameProgress(PlayerData kept, const PlayerData& now) {
    kept.playTime = now.playTime;
    return kept == now;
}

std::vector<std::string> PromosOf(const std::string& stored) try {
    return ArrayField(ParseJson(stored).value_or(Json()), "promos").get<std::vector<std::string>>();
} catch (const std::exception&) {
    return {};
}

// A code redeemed on either side stays redeemed, so that it never pays twice.
std::string JoinedPromos(const std::string& kept, const std::string& other) {
    std::vector<std::string> promos = PromosOf(kept);
    const size_t before = promos.size();
    for (std::string& code : PromosOf(other))
        if (std::find(promos.begin(), promos.end(), code) == promos.end())
            promos.push_back(std::move(code));
    return promos.size() == before ? kept : WriteJson({{"promos", promos}});
}

// What a device played of an account that it began as a new player, on top of the server's copy,
// which it never saw: the gains over a new player's start are added, and nothing of either side
// goes back.
PlayerData WithGainsOf(PlayerData cloud, const PlayerData& here) {
    const PlayerData fresh;
    cloud.playTime += here.playTime;
    const int64_t money = int64_t(cloud.money) + here.money - fresh.money;
    cloud.money = int(std::clamp<int64_t>(money, 0, std::numeric_limits<int>::max()));
    cloud.levelEasy = std::max(cloud.levelEasy, here.levelEasy);
    cloud.levelMedium = std::max(cloud.levelMedium, here.levelMedium);
    cloud.promos = JoinedPromos(cloud.promos, here.promos);
    if (cloud.playerName.empty())
        cloud.playerName = here.playerName;
    // The later reward holds, so that a day's reward is not paid twice.
    if (EverydayReward::ParseTime(here.everydayRewardLast).value_or(Clock::CalendarTime()) >
        EverydayReward::ParseTime(cloud.everydayRewardLast).value_or(Clock::CalendarTime())) {
        cloud.everydayRewardLast = here.everydayRewardLast;
        cloud.everydayIndexReward = here.everydayIndexReward;
    }
    for (const SavedCar& car : here.savedCars) {
        const auto same = std::ranges::find(cloud.savedCars, car.saveName, &SavedCar::saveName);
        if (same == cloud.savedCars.end()) {
            cloud.savedCars.push_back(car);
            continue;
        }
        if (same->has.empty())
            same->has = car.has;
        if (same->json.empty())
            same->json = car.json;
    }
    return cloud;
}

bool IsNewPlayers(const PlayerData& data) {
    return data == PlayerData();
}

} // namespace

bool Authentication::GamesServiceSignedIn() {
    return Account::IsSignedIn();
}

void Authentication::SetPlayerId(std::string id) {
    playerId = std::move(id);
    Prefs::SetString(ProjectKeys::USER_ID_PREF, playerId);
}

void Authentication::OnInstalled() {
    Finished = allowedToSave = needToSave = heldBefore = cloudSeen = checking =
        RemoteConfigLoader::Finished = false;
    GamesServiceAuthCode.clear();
    unreadablePlayedMs.reset();
    if (Account::SignIn() != Account::Status::Success) {
        Note("Sign in failed. InternalError.");
        Finished = true;
        return RemoteConfigLoader::Initialize();
    }

    Note("Sign in success");
    // Rooms want it before the player can reach one.
    Account::FetchRoomKey();
    Log::Guard("taking over the preferences",
               [] { heldBefore = TakeOverPreferences(Account::Id()); });
    Note("Opening save with auto conflict resolution. Operation: load");
    // An answer may come when the run that asked for it is over.
    const Ref<Authentication> asker = this;
    SavedGames::Fetch(SAVE_NAME, [asker](const ServerCopy& copy) {
        if (asker)
            OnFetched(copy);
    });
    Account::RequestServerAccess([asker](std::optional<std::string> code) {
        if (!asker)
            return;
        GamesServiceAuthCode = code.value_or("");
        RemoteConfigLoader::Initialize();
    });
}

void Authentication::OnDestroy() {
    if (Instance == this)
        SaveIfAsked();
}

// The preferences hold the progress of one account. When another has signed in, the one before is
// put aside in its own copy on this device, and the account that signed in gets its own back.
bool Authentication::TakeOverPreferences(const std::string& account) {
    using namespace ProjectKeys;
    std::string owner = Prefs::GetString(PROGRESS_ACCOUNT_PREF);
    if (owner == account)
        return true;
    // It names a file: nothing but an id may.
    if (!std::ranges::all_of(owner, [](unsigned char c) { return std::isxdigit(c) != 0; }))
        owner.clear();
    const std::vector<std::string> onDevice = SavedGames::AccountsOnDevice(SAVE_NAME);
    const bool held = SavedGames::SyncOf(SAVE_NAME, account).has_value() ||
                      std::ranges::find(onDevice, account) != onDevice.end();
    const std::optional<PlayerData> kept = ReadCopy(SavedGames::DeviceCopy(SAVE_NAME, account));
    // An account made just now is this device's own player's, whose file was lost: what they
    // played here stays theirs.
    if (Account::IsNew() || (owner.empty() && (held || onDevice.empty()))) {
        // From before the preferences named their account: this one's, unless they were lost.
        if (kept && PlayTimeManager::GetPlayTime().count() < kept->playTime)
            PlayerSaves::SetDataToPrefs(*kept);
    } else {
        if (owner.empty() && onDevice.size() == 1)
            owner = onDevice.front();
        if (!owner.empty()) {
            const PlayerData theirs = PlayerSaves::GetDataFromPrefs();
            const std::optional<PlayerData> aside =
                ReadCopy(SavedGames::DeviceCopy(SAVE_NAME, owner));
            if (!aside || !SameProgress(*aside, theirs))
                SavedGames::KeepAside(SAVE_NAME, owner, GameOf(theirs));
            Note("The progress of the account that played here before is kept aside for it.");
        }
        PlayerSaves::ClearPrefs();
        if (kept)
            PlayerSaves::SetDataToPrefs(*kept);
    }
    Prefs::SetString(PROGRESS_ACCOUNT_PREF, account);
    Prefs::Flush();
    // Should the server be out of reach now, what is played here is added to its copy later.
    if (!held && IsNewPlayers(PlayerSaves::GetDataFromPrefs()))
        SavedGames::BeginFromScratch(SAVE_NAME);
    return held;
}

void Authentication::OnFetched(const ServerCopy& copy) {
    Note(copy.state == ServerCopy::State::OutOfReach
             ? "Failed to access saved game."
             : "Success accessing saves with auto conflict resolution.");
    Log::Guard("restoring the saved game", [&copy] { Reconcile(copy); });
    Finished = allowedToSave = true;
}

// Which copy is newer follows from what this device last put on the server or took from it.
void Authentication::Reconcile(const ServerCopy& copy) {
    if (copy.state == ServerCopy::State::OutOfReach)
        return Note("The cloud is out of reach: kept this device's progress.");
    cloudSeen = true;
    // Brings the server up to date with what this device keeps.
    needToSave = true;
    if (copy.state == ServerCopy::State::Missing)
        return Note("Cloud save is empty, skipping.");
    const std::optional<PlayerData> cloud = ReadCopy(copy.game);
    if (!cloud) {
        if (copy.game)
            unreadablePlayedMs = copy.game->playedMs;
        return Note(copy.game && copy.game->data.empty() ? "Cloud save is empty, skipping."
                                                         : "Failed to load from the cloud.");
    }

    const std::optional<SavedGames::Sync> sync = SavedGames::SyncOf(SAVE_NAME, Account::Id());
    PlayerData local = PlayerSaves::GetDataFromPrefs();
    const bool unchangedThere = sync && sync->seen == copy.identity;
    const bool unchangedHere = sync && !sync->pending;
    if (heldBefore && sync && sync->fromScratch && sync->pending) {
        PlayerSaves::SetDataToPrefs(WithGainsOf(*cloud, local));
        SavedGames::TakeServerCopy(SAVE_NAME, copy);
        return Note("Restored from the cloud, and added what was played on this device.");
    }
    if (heldBefore && unchangedThere)
        return Note(unchangedHere ? "The cloud save is up to date."
                                  : "Kept this device's newer progress.");

    // Both moved on since: the copy played for longer holds, and keeps the other's promo codes.
    const bool cloudHolds =
        !heldBefore || unchangedHere || GameOf(local).playedMs < copy.game->playedMs;
    if (!cloudHolds) {
        local.promos = JoinedPromos(local.promos, cloud->promos);
        PlayerSaves::SetDataToPrefs(local);
        return Note("Kept this device's newer progress.");
    }
    PlayerData taken = *cloud;
    if (heldBefore && !unchangedHere)
        taken.promos = JoinedPromos(cloud->promos, local.promos);
    PlayerSaves::SetDataToPrefs(taken);
    SavedGames::TakeServerCopy(SAVE_NAME, copy);
    needToSave = taken.promos != cloud->promos;
    Note("Restored from the cloud.");
}

void Authentication::SaveProgress() {
    if (!Instance)
        Log::Error("Authentication instance is null.");
    else if (!allowedToSave)
        Log::Warning("We're not allowed to save progress till we read it from the cloud.");
    else if (!GamesServiceSignedIn())
        Note("User is not authenticated, canceling save");
    else
        needToSave = true;
}

void Authentication::SaveIfAsked() {
    if (!std::exchange(needToSave, false))
        return;
    Note("Opening save with auto conflict resolution. Operation: save");
    if (PlayTimeManager::Instance)
        PlayTimeManager::Instance->Save();
    const SavedGame game = GameOf(PlayerSaves::GetDataFromPrefs());
    // Until the server's copy is known, an upload could put progress over progress it has not
    // seen.
    const bool kept =
        SavedGames::Commit(SAVE_NAME, game, cloudSeen, unreadablePlayedMs, [](bool taken) {
            Note(taken ? "Successfully saved to the cloud." : "Failed to save to the cloud.");
        });
    Note(kept ? "Saved on this device." : "Failed to save on this device.");
    if (!cloudSeen)
        CheckServerCopy();
}

// Once the server can be reached again, progress goes up if the copy there is still the one this
// device last saw. Otherwise the next start decides.
void Authentication::CheckServerCopy() {
    if (checking)
        return;
    checking = true;
    const Ref<Authentication> asker = Instance;
    SavedGames::Fetch(SAVE_NAME, [asker](const ServerCopy& copy) {
        if (!asker)
            return;
        checking = false;
        const std::optional<SavedGames::Sync> sync = SavedGames::SyncOf(SAVE_NAME, Account::Id());
        const bool unreadable = copy.state == ServerCopy::State::Present && !ReadCopy(copy.game);
        if (copy.state == ServerCopy::State::Missing || unreadable ||
            (copy.state == ServerCopy::State::Present && sync && sync->seen == copy.identity)) {
            if (unreadable && copy.game)
                unreadablePlayedMs = copy.game->playedMs;
            cloudSeen = needToSave = true;
        } else if (copy.state == ServerCopy::State::Present) {
            // Checked once a run: the answer stays the same.
            checking = true;
            Note("The cloud save has moved on elsewhere: the next start compares it with this "
                 "device's.");
        }
    });
}

void GamesServiceSignInButton::OnEnabled() {
    _signedIn->SetActive(Authentication::GamesServiceSignedIn());
    _notSignedIn->SetActive(!Authentication::GamesServiceSignedIn());
}
