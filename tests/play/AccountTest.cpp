#include "App/Account/Authentication.h"
#include "App/Account/PlayerData.h"
#include "App/Account/RemoteConfigLoader.h"
#include "App/Ads/AdCard.h"
#include "App/Currency.h"
#include "App/ProjectKeys.h"
#include "App/SceneNames.h"
#include "Core/Clock.h"
#include "Engine/Audio/Audio.h"
#include "Engine/Multiplayer/Network.h"
#include "Engine/Scene/Time.h"
#include "Engine/Ui/Queries.h"
#include "Engine/Ui/WorldLabel.h"
#include "Platform/Prefs.h"
#include "Platform/Services/Http.h"
#include "PlayTest.h"
#include "Support/CannedServer.h"
#include "Support/LogCapture.h"
#include "Support/ServerProcess.h"

#include <csignal>

namespace {

class Account : public testing::Test {
protected:
    // Ends the run before, and launches the game on that device.
    void Launch(const char* device, const std::string& address) {
        game.reset();
        const ::Launch launch{.dataDir = devices / device, .server = address};
        launch.Configure();
        game.emplace(launch, GameLoop::Options{});
    }

    void Start(const char* device, bool online = true) {
        Launch(device, online ? server.address.ToString() : NO_SERVER);
        GoToMenu(*game);
        Sync();
    }

    void Sync() {
        game->Frame();
        game->WaitUntil("the upload", [] { return !Http::IsBusy(); });
    }

    void Earn(int amount, double afterSeconds = 0) {
        game->Wait(afterSeconds);
        Currency::AddMoney(amount);
        Sync();
    }

    void CopyAccount(const char* from, const char* to) {
        ASSERT_FALSE(
            Files::Write(devices / to / "account", *Files::Read(devices / from / "account")));
    }

    void Configure(std::string_view json) {
        ASSERT_FALSE(Files::Write(server.dataFolder / "config.json", AsBytes(json)));
    }

    void Redeem(const std::string& code) {
        game->Tap("Promo");
        game->Send(TextEvent{code});
        game->Tap("Redeem");
        game->Frame();
    }

    ServerProcess server;
    TempFolder devices;
    std::optional<Playthrough> game;
};

TEST_F(Account, ProgressFollowsThePlayerToAnotherDevice) {
    Start("home");
    const std::string id = Authentication::PlayerId();
    Prefs::SetInt("GenLvl", 9);
    Prefs::SetString("PlayerName", "Гонщик");
    Prefs::SetInt("HaveMule", 1);
    Prefs::SetInt("HaveStiletto", 1); // bought, and never tuned
    Prefs::SetString("TuningController_Mule", R"({"tuners":[]})");
    const LogCapture log;
    for (int i = 0; i < 10; ++i)
        Currency::AddMoney(100);
    Sync();
    EXPECT_EQ(log.Count("Operation: save"), 1);

    CopyAccount("home", "away");
    Start("away");
    EXPECT_EQ(Currency::Money(), 5000);
    EXPECT_EQ(Prefs::GetInt("GenLvl"), 9);
    EXPECT_EQ(Prefs::GetString("PlayerName"), "Гонщик");
    EXPECT_EQ(Prefs::GetInt("HaveMule"), 1);
    EXPECT_EQ(Prefs::GetString("TuningController_Mule"), R"({"tuners":[]})");
    EXPECT_EQ(Prefs::GetInt("HaveStiletto"), 1);
    EXPECT_FALSE(Prefs::Has("TuningController_Stiletto"));
    EXPECT_EQ(Authentication::PlayerId(), id);
    EXPECT_EQ(Prefs::GetString("UserGuid"), id);

    Start("stranger");
    EXPECT_EQ(Currency::Money(), 4000);
}

TEST_F(Account, TheLongerPlayedCopyHoldsWhicheverSideWasOutOfReach) {
    Start("home");
    Earn(1, 300);
    Start("home", false);
    Earn(10, 300);
    Start("home");
    EXPECT_EQ(Currency::Money(), 4011);

    CopyAccount("home", "fresh");
    Start("fresh", false);
    Earn(500);
    Start("fresh");
    EXPECT_EQ(Currency::Money(), 4011);
}

TEST_F(Account, ARestartRollsNothingBackAndLostPreferencesComeBack) {
    Start("home");
    Earn(1);
    // As after a crash between a change and its cloud save.
    Prefs::SetInt("Money", 77);
    Prefs::SetInt("GenLvlEasy", 5);
    Start("home");
    EXPECT_EQ(Currency::Money(), 77);

    game.reset();
    std::filesystem::remove(devices / "home" / "preferences.json");
    Start("home", false);
    EXPECT_EQ(Currency::Money(), 77);
    EXPECT_EQ(Prefs::GetInt("GenLvlEasy"), 5);

    // Played on while the server was away, and then this device's copy was lost.
    Earn(10, 300);
    game.reset();
    std::filesystem::remove_all(devices / "home" / "saves");
    Start("home");
    EXPECT_EQ(Currency::Money(), 87);
}

TEST_F(Account, ADamagedCloudSaveLeavesTheLocalProgressAndGivesWayToIt) {
    Start("home");
    Earn(5);
    SavedGames::Commit("SaveFile", {{1, 2, 3}, 999'999'999});
    Sync();
    const LogCapture log;
    Start("home");
    EXPECT_EQ(log.Count("Failed to load from the cloud."), 1);
    EXPECT_EQ(Currency::Money(), 4005);

    CopyAccount("home", "away");
    Start("away");
    EXPECT_EQ(Currency::Money(), 4005);
}

TEST_F(Account, TheGateOpensInTimeWhenTheServerNeverAnswers) {
    const CannedServer silent(std::nullopt);
    Launch("home", silent.address.ToString());
    game->WaitUntil("the gate",
                    [] { return Authentication::Finished && RemoteConfigLoader::Finished; });
    // Well within the longest wait, for the upload (15 s), even on a loaded machine.
    EXPECT_LT(Time::RealNow(), 8);
    EXPECT_FALSE(Authentication::PlayerId().empty());
}

TEST_F(Account, RemoteEntriesApplyAreRememberedAndFallBackOneByOne) {
    Configure(
        R"({"Ad reward": 900, "Send rate": 0, "Serialization rate": 20, "Promos Info": "{oops",
                  "Special": "{\"users\": [{\"id\": \"a\", \"admin\": true}]}"})");
    for (const bool reachable : {true, false}) {
        const LogCapture log;
        Start("home");
        EXPECT_EQ(log.Count(reachable ? "New settings loaded" : "using cached values"), 1);
        EXPECT_EQ(log.Count("is ignored"), 2);
        EXPECT_EQ(RemoteConfigLoader::adReward, 900);
        EXPECT_EQ(Network::Configuration().sendRate, 15);
        EXPECT_EQ(Network::Configuration().serializationRate, 20);
        EXPECT_TRUE(ProjectKeys::IsAdmin("a"));
        server.process.Signal(SIGKILL);
    }
}

TEST_F(Account, ADisallowedVersionLocksTheModeButtons) {
    Configure(R"({"Allowed versions": {"versions": ["99.0"]}})");
    Start("home");
    EXPECT_TRUE(game->Sees("99.0"));
    game->Tap("OK");
    game->Tap("Go");
    game->Wait(1);
    EXPECT_EQ(Ui::FindTarget("Free drive").state, Ui::Target::State::Disabled);
    EXPECT_EQ(Ui::FindTarget("Map editor").state, Ui::Target::State::Disabled);
}

TEST_F(Account, AnAdminsNicknameHasItsColourInARoom) {
    Start("home");
    Configure(fmt::format(
        R"({{"Special": {{"users": [{{"id": "{}", "admin": true, "admCol": "#FFD23F"}}]}}}})",
        Authentication::PlayerId()));
    Start("home");
    game->Tap("Free drive");
    game->WaitForScene(SceneNames::CITY);
    game->WaitUntil("the colour on the car", [] {
        return std::ranges::any_of(Object::FindAll<Ui::WorldLabel>(), [](Ui::WorldLabel* label) {
            return label->GetText().starts_with("<color=#FFD23F>");
        });
    });
    EXPECT_FALSE(Network::IsOffline());
}

TEST_F(Account, APromoPaysOnceOnEveryDeviceAndAGuessLocksTheField) {
    Configure(R"({"Promos Info": {"promos": [{"code": "FRIENDS", "users": ["someone"], "award": 9},
                                            {"code": "HELLO", "users": ["AllUsersPromo"], "award": 250}]}})");
    Start("home");
    game->Tap("Account");
    Redeem("FRIENDS");
    EXPECT_TRUE(game->Sees("There is no such code"));
    game->Tap("OK");
    EXPECT_TRUE(game->Sees("Try again in"));
    game->Wait(30);
    Redeem("HELLO");
    Sync();
    EXPECT_EQ(Currency::Money(), 4250);

    CopyAccount("home", "away");
    Start("away");
    game->Tap("Account");
    Redeem("HELLO");
    EXPECT_TRUE(game->Sees("already used"));
    EXPECT_EQ(Currency::Money(), 4250);
}

class Economy : public PlayTest {
protected:
    Economy() { GoToMenu(game); }
};

TEST_F(Economy, TheDailyStreakGrowsDayByDayAndStartsOverAfterABreak) {
    Clock::CalendarTime now = std::chrono::ceil<std::chrono::seconds>(Clock::Calendar());
    const std::pair<int, int> hoursLaterAndPaid[] = {{100, 500}, {23, 0},  {2, 800},
                                                     {47, 1200}, {-90, 0}, {139, 500}};
    for (const auto& [hours, paid] : hoursLaterAndPaid) {
        Clock::SetCalendar(now += std::chrono::hours(hours));
        const int before = Currency::Money();
        StartCourse(game, 1000, 4);
        DriveRace(game);
        game.Wait(0.5);
        EXPECT_EQ(Currency::Money() - before - 400, paid) << hours;
        if (paid > 0)
            game.Tap("OK");
        ExitToMenu(game);
    }
    Clock::SetCalendar(now + std::chrono::minutes(90));
    game.Tap("Daily");
    game.Wait(0.5);
    EXPECT_TRUE(game.Sees("22:30:00"));
    EXPECT_TRUE(game.Sees("Day 8"));
}

TEST_F(Economy, AdsPayOnlyWhenWatchedAndGiveThePlayersVolumeBack) {
    Audio::SetMasterVolume(0.4f);
    game.Tap("Watch Ad");
    game.Tap("Watch");
    game.Wait(1);
    EXPECT_EQ(Audio::MasterVolume(), 0);
    game.Tap("Skip");
    game.Frame();
    EXPECT_EQ(Audio::MasterVolume(), 0.4f);
    EXPECT_EQ(Currency::Money(), 4000);

    // Nothing was paid, so the next ad is there at once.
    game.Tap("Watch Ad");
    game.Tap("Watch");
    game.Wait(Ads::AdCard::REWARDED_SECONDS - 1);
    EXPECT_EQ(Currency::Money(), 4000);
    game.Wait(1.5);
    EXPECT_EQ(Audio::MasterVolume(), 0.4f);
    EXPECT_EQ(Currency::Money(), 4700);

    Prefs::SetInt("adInter_Finish", 9);
    Prefs::SetInt(ProjectKeys::LAST_REWARD_PREF, 0);
    game.Wait(Ads::AdCard::REWARDED_COOLDOWN); // the doubling is a rewarded ad too
    StartCourse(game, 1000, 4);
    DriveRace(game);
    game.WaitUntil("the tenth race's ad", [this] { return game.Sees("Skip"); });
    game.Tap("Double it");
    game.Tap("Watch");
    game.Wait(Ads::AdCard::REWARDED_SECONDS + 0.5);
    game.Tap("OK");
    EXPECT_EQ(Currency::Money(), 4700 + 2 * 400);
    EXPECT_EQ(Ui::FindTarget("Double it").state, Ui::Target::State::Disabled);
}

// A rewarded ad pays at most once a cooldown, however the player goes about it.
class RewardedAds : public testing::Test {
protected:
    RewardedAds() { Restart(); }

    void Restart() {
        Prefs::Open(dataFolder / "preferences.json");
        game.reset();
        const Launch launch{.dataDir = dataFolder.Path(), .server = NO_SERVER};
        launch.Configure();
        game.emplace(launch, GameLoop::Options{});
        GoToMenu(*game);
    }

    static bool IsOffered() {
        return Ui::FindTarget("Watch Ad").state != Ui::Target::State::Disabled;
    }

    void WatchOne() {
        game->Tap("Watch Ad");
        game->Tap("Watch");
        game->Wait(Ads::AdCard::REWARDED_SECONDS + 0.5);
    }

    TempFolder dataFolder;
    std::optional<Playthrough> game;
};

TEST_F(RewardedAds, TheNextOneIsReadyOnlyAfterACooldownThatOutlastsLeavingAndRestarting) {
    // The calendar keeps pace with the game's clock, as it would in a player's hands.
    const Clock::CalendarTime start = Clock::Calendar();
    Clock::SetCalendar(start);
    const int money = Currency::Money();
    WatchOne();
    const double paidAt = Time::RealNow();
    EXPECT_EQ(Currency::Money(), money + RemoteConfigLoader::adReward);
    EXPECT_FALSE(IsOffered());
    EXPECT_TRUE(game->Sees("0:45") || game->Sees("0:44"));
    game->Wait(20);
    EXPECT_FALSE(IsOffered());
    EXPECT_TRUE(game->Sees("0:25") || game->Sees("0:24"));

    StartCourse(*game, 1000, 4);
    ExitToMenu(*game);
    EXPECT_FALSE(IsOffered());

    const double elapsed = Time::RealNow() - paidAt;
    ASSERT_LT(elapsed, Ads::AdCard::REWARDED_COOLDOWN - 2);
    Prefs::Flush();
    Clock::SetCalendar(start + std::chrono::milliseconds(int64_t(elapsed * 1000)));
    Restart();
    // What is left, less the time that the start took.
    EXPECT_FALSE(IsOffered());
    EXPECT_GT(Ads::AdCard::RewardedWait(), 0);
    EXPECT_LE(Ads::AdCard::RewardedWait(), Ads::AdCard::REWARDED_COOLDOWN - elapsed);
    game->WaitUntil("the next ad", IsOffered);
    EXPECT_TRUE(game->Sees(fmt::format("+{}", RemoteConfigLoader::adReward)));
    WatchOne();
    EXPECT_EQ(Currency::Money(), money + 2 * RemoteConfigLoader::adReward);
    Clock::SetCalendar(std::nullopt);
}

} // namespace
