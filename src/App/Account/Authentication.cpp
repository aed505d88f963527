#include "App/Account/Authentication.h"

#include "App/Account/PlayTimeManager.h"
#include "App/Account/PlayerData.h"
#include "App/Account/RemoteConfigLoader.h"
#include "Core/Clock.h"
#include "Engine/Assets/Strings.h"
#include "Platform/Prefs.h"
#include "Platform/Services/Account.h"

#include <fmt/chrono.h>

namespace {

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

} // namespace

bool Authentication::GamesServiceSignedIn() {
    return Account::IsSignedIn();
}

void Authentication::SetPlayerId(std::string id) {
    playerId = std::move(id);
    Prefs::SetString(ProjectKeys::USER_ID_PREF, playerId);
}

void Authentication::OnInstalled() {
    Finished = allowedToSave = needToSave = RemoteConfigLoader::Finished = false;
    GamesServiceAuthCode.clear();
    unreadablePlayedMs.reset();
    if (Account::SignIn() != Account::Status::Success) {
        Note("Sign in failed. InternalError.");
        Finished = true;
        return RemoteConfigLoader::Initialize();
    }

    Note("Sign in success");
    Note("Opening save with auto conflict resolution. Operation: load");
    // An answer may come when the run that asked for it is over.
    const Ref<Authentication> asker = this;
    SavedGames::Open(SAVE_NAME, [asker](const SavedGames::Opened& opened) {
        if (asker)
            OnOpened(opened);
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

void Authentication::OnOpened(const SavedGames::Opened& opened) {
    Note("Success accessing saves with auto conflict resolution.");
    Log::Guard("restoring the saved game", [&opened] { Restore(opened); });
    Finished = allowedToSave = true;
    // Brings whichever copy was behind up to date.
    needToSave = opened.game.has_value();
}

void Authentication::Restore(const SavedGames::Opened& opened) {
    if (!opened.game)
        return Note("Cloud save is empty, skipping.");
    const std::optional<PlayerData> data = PlayerData::Unpack(opened.game->data);
    if (!data) {
        unreadablePlayedMs = opened.game->playedMs;
        return Note(opened.game->data.empty() ? "Cloud save is empty, skipping."
                                              : "Failed to load from the cloud.");
    }
    // The copy played for longer holds, and the preferences are this device's newest: its own
    // copy was made from them, and may be gone or behind them since.
    if (PlayTimeManager::GetPlayTime().count() < data->playTime)
        PlayerSaves::SetDataToPrefs(*data);
    Note("Successfully loaded from the cloud.");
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
    const PlayerData data = PlayerSaves::GetDataFromPrefs();
    const auto played =
        std::chrono::duration_cast<std::chrono::milliseconds>(PlayTimeManager::GetPlayTime());
    const bool saved = SavedGames::Commit(SAVE_NAME, {data.Pack(), played.count(), Describe(data)},
                                          unreadablePlayedMs);
    Note(saved ? "Successfully saved to the cloud." : "Failed to save to the cloud.");
}

void GamesServiceSignInButton::OnEnabled() {
    _signedIn->SetActive(Authentication::GamesServiceSignedIn());
    _notSignedIn->SetActive(!Authentication::GamesServiceSignedIn());
}
