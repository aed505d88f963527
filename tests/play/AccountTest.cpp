/*
 * Plays the game through its menus to check that what a player owns survives changes of device,
 * lost servers and restarts, and that remote settings, promo codes, daily rewards and ads take
 * effect as they should. A device is a folder and an account is a file in it, so copying that file
 * moves the account, and launching on a folder takes up that device. Each launch ends the game
 * before it, while folders and server data carry the state onwards. Progress is uploaded beside
 * the frames, so tests wait for HTTP to fall idle before they rely on the server's copy. Sums of
 * money start from a new player's 4000.
 */
#include "App/Account/Authentication.h"
#include "App/Account/PlayerData.h"
#include "App/Account/RemoteConfigLoader.h"
#include "App/Ads/AdCard.h"
#include "App/Currency.h"
#include "App/ProjectKeys.h"
#include "App/Rewards/EverydayReward.h"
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
        // The old game has to be gone before Configure points the process at another folder;
        // emplace alone would destroy it only after that.
        game.reset();
        const ::Launch launch{.dataDir = devices / device, .server = address};
        launch.Configure();
        game.emplace(launch, GameLoop::Options{});
    }

    // Offline means that the game gets no server address. The server process itself runs on, and
    // its copy of the progress stays as it was.
    void Start(const char* device, bool online = true) {
        Launch(device, online ? server.address.ToString() : NO_SERVER);
        GoToMenu(*game);
        Sync();
    }

    void Sync() {
        // A frame lets a pending save start its request. Without it HTTP could still be idle, and
        // the wait would end before the upload began.
        game->Frame();
        game->WaitUntil("the upload", [] { return !Http::IsBusy(); });
    }

    // The time passes before the money comes, so that the save set off by the money already counts
    // it. Two copies of an account are compared by time played, so afterSeconds decides which one
    // holds.
    void Earn(int amount, double afterSeconds = 0) {
        game->Wait(afterSeconds);
        Currency::AddMoney(amount);
        Sync();
    }

    // Moves the account file alone; progress already on the target device stays there. The source
    // device must have been started before, as its file is read without a check.
    void CopyAccount(const char* from, const char* to) {
        ASSERT_FALSE(
            Files::Write(devices / to / "account", *Files::Read(devices / from / "account")));
    }

    // The game takes these settings in at its next start, and the server need not be restarted for
    // it.
    void Configure(std::string_view json) {
        ASSERT_FALSE(Files::Write(server.dataFolder / "config.json", AsBytes(json)));
    }

    // Needs the account page open, where the Promo button is.
    void Redeem(const std::string& code) {
        game->Tap("Promo");
        game->Send(TextEvent{code});
        game->Tap("Redeem");
        game->Frame();
    }

    // Declared before the game and so destroyed after it, as are the folders: the game can still
    // use both while it ends.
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
    // Ten payments without a frame between them must make one save, not ten. They bring the money
    // to 4000 + 10 * 100 = 5000.
    for (int i = 0; i < 10; ++i)
        Currency::AddMoney(100);
    Sync();
    EXPECT_EQ(log.Count("Operation: save"), 1);
    EXPECT_EQ(log.Count("Successfully saved to the cloud."), 1);

    // The new device gets the account file and nothing else, so the progress it shows must come
    // from the server.
    CopyAccount("home", "away");
    Start("away");
    EXPECT_EQ(Currency::Money(), 5000);
    EXPECT_EQ(Prefs::GetInt("GenLvl"), 9);
    EXPECT_EQ(Prefs::GetString("PlayerName"), "Гонщик");
    EXPECT_EQ(Prefs::GetInt("HaveMule"), 1);
    EXPECT_EQ(Prefs::GetString("TuningController_Mule"), R"({"tuners":[]})");
    EXPECT_EQ(Prefs::GetInt("HaveStiletto"), 1);
    // A car without tuning must not gain an empty entry on its way through the cloud.
    EXPECT_FALSE(Prefs::Has("TuningController_Stiletto"));
    EXPECT_EQ(Authentication::PlayerId(), id);
    EXPECT_EQ(Prefs::GetString("UserGuid"), id);

    // With no account file, a device makes an account of its own and sees nothing of the other
    // player's progress.
    Start("stranger");
    EXPECT_EQ(Currency::Money(), 4000);
}

TEST_F(Account, TheLongerPlayedCopyHoldsWhicheverSideWasOutOfReach) {
    Start("home");
    // The server's copy ends at 4001 after about 300 seconds of play. The offline stretch brings
    // the device to 4011 after about 600, so the device's copy holds at the next online start.
    Earn(1, 300);
    Start("home", false);
    {
        const LogCapture log;
        Earn(10, 300);
        EXPECT_EQ(log.Count("Saved on this device."), 1);
        EXPECT_EQ(log.Count("to the cloud."), 0) << "nothing was sent";
    }
    Start("home");
    EXPECT_EQ(Currency::Money(), 4011);
}

// The account is copied to a new device while the server is out of reach, and played there from a
// new player's start, for longer than anywhere else.
TEST_F(Account, ADeviceThatBeganTheAccountAfreshAddsItsPlayToTheServersCopy) {
    Start("home");
    Prefs::SetInt("GenLvl", 9);
    // Leaves the server with 4011 after about 300 seconds.
    Earn(11, 300);

    CopyAccount("home", "fresh");
    Start("fresh", false);
    EXPECT_EQ(Currency::Money(), 4000);
    // This copy has 4500 after about 900 seconds, and by time alone it would replace the server's
    // and lose the level. Having begun without the server's copy, it adds its gain instead: 4011 +
    // 500 = 4511.
    Earn(500, 900);
    Start("fresh");
    EXPECT_EQ(Currency::Money(), 4511);
    EXPECT_EQ(Prefs::GetInt("GenLvl"), 9);
    Start("home");
    EXPECT_EQ(Currency::Money(), 4511);
    EXPECT_EQ(Prefs::GetInt("GenLvl"), 9);
}

// Accounts move between devices by their files; each device keeps the progress of each account that
// played there.
enum class Reach { Online, Offline, LostMidway };

// One start of the game and the play after it. Steps share the server's data and the device
// folders, so the money expected in one follows from those before it.
struct Step {
    const char* device;
    const char* account; // whose file is on the device: the device that made it
    Reach reach;
    int money;                  // what the player must find
    int earn = 0;               // then earns
    double played = 0;          // seconds, before earning
    const char* said = nullptr; // what the log must tell of the start
};

struct Moving {
    const char* name;
    std::vector<Step> steps;
};

// Unlike the fixture above, this one can kill its server and start another on the same data.
class Moves : public testing::TestWithParam<Moving> {
protected:
    Moves() { StartServer(); }

    void Run(const std::vector<Step>& steps) {
        for (const Step& step : steps) {
            SCOPED_TRACE(fmt::format("{} with the account of {}, to find {}", step.device,
                                     step.account, step.money));
            UseAccount(step.device, step.account);
            game.reset();
            // Set up before the launch, because the line named by said is logged during the start.
            const LogCapture log;
            const ::Launch launch{
                .dataDir = devices / step.device,
                .server = step.reach == Reach::Offline ? NO_SERVER : server->address.ToString()};
            launch.Configure();
            game.emplace(launch, GameLoop::Options{});
            GoToMenu(*game);
            Sync();
            // Comes after the start, since a device's first start is what makes its account file.
            Keep(step.device);
            ExpectProgress(step.money);
            if (step.said) {
                EXPECT_EQ(log.Count(step.said), 1);
            }
            // The server goes once the start has been checked and returns after the money is
            // earned, so the earnings are saved while it is away.
            if (step.reach == Reach::LostMidway)
                StopServer();
            game->Wait(step.played);
            Earn(step.earn);
            if (step.reach == Reach::LostMidway)
                StartServer();
        }
    }

    // The data folder is the same each time, so a new server knows what the last one stored. Run
    // asks for the address at each launch, because the process behind it may have changed.
    void StartServer() { server.emplace(std::vector<std::string>{"--data-dir", serverData}); }
    void StopServer() {
        // SIGKILL leaves the server no chance to finish anything. The wait makes sure that it is
        // gone before another one opens the same folder.
        server->process.Signal(SIGKILL);
        server->process.Wait();
    }

    void Sync() {
        game->Frame();
        game->WaitUntil("the upload", [] { return !Http::IsBusy(); });
    }

    // Every other part of the progress follows from the money, so that a mix of two players'
    // shows.
    static void Earn(int amount) {
        Currency::AddMoney(amount);
        const int money = Currency::Money();
        Prefs::SetString("PlayerName", fmt::format("Player {}", money));
        // Money of 4100 goes with level 110, the name Player 4100 and the promo code CODE4100.
        Prefs::SetInt("GenLvl", money - 3990);
        Prefs::SetString("Promos", fmt::format(R"({{"promos":["CODE{}"]}})", money));
        Authentication::SaveProgress();
    }

    void ExpectProgress(int money) {
        EXPECT_EQ(Currency::Money(), money);
        if (money == 4000) // a new player's, whose nickname is made up
            return;
        // These formulas repeat those in Earn and must change together with them.
        EXPECT_EQ(Prefs::GetString("PlayerName"), fmt::format("Player {}", money));
        EXPECT_EQ(Prefs::GetInt("GenLvl"), money - 3990);
        EXPECT_EQ(Prefs::GetString("Promos"), fmt::format(R"({{"promos":["CODE{}"]}})", money));
    }

    // The account that a device made on its first start.
    void Keep(const char* device) {
        // Kept from the first start only: later the device's folder may hold another device's
        // account, which must not be filed under this name.
        const Path kept = devices / "accounts" / device;
        if (!std::filesystem::exists(kept)) {
            ASSERT_FALSE(Files::Write(kept, *Files::Read(devices / device / "account")));
        }
    }

    void UseAccount(const char* device, const char* account) {
        // Before a device's first start there is no kept file; the folder is then left as it is,
        // and the device makes its own account.
        const std::optional<Bytes> file = Files::Read(devices / "accounts" / account);
        if (file) {
            ASSERT_FALSE(Files::Write(devices / device / "account", *file));
        }
    }

    TempFolder devices;
    // Built from devices, which therefore has to be declared first.
    Path serverData = devices / "server";
    std::optional<ServerProcess> server;
    std::optional<Playthrough> game;
};

TEST_P(Moves, NoProgressGoesBack) {
    Run(GetParam().steps);
}

using enum Reach;
// In the first case, away has played 600 seconds on its own account, yet with home's account it
// must find 4100 and not its own 4007: time played counts only between copies of one account. Its
// last step then finds the 4007 still there. In the second, device one earns 10 offline on account
// one, plays account two at 4201, and still has 4110 for account one afterwards.
INSTANTIATE_TEST_SUITE_P(
    Account, Moves,
    testing::ValuesIn(std::vector<Moving>{
        {"to a device that played longer, and back",
         {{"home", "home", Online, 4000, 100},
          {"away", "away", Online, 4000, 7, 600},
          {"away", "home", Online, 4100, 10, 0, "Restored from the cloud."},
          {"home", "home", Online, 4110, 0, 0, "Restored from the cloud."},
          {"away", "away", Online, 4007}}},
        {"two accounts in turn on one device, one of them offline",
         {{"one", "one", Online, 4000, 100},
          {"two", "two", Online, 4000, 200},
          {"one", "two", Online, 4200, 1},
          {"one", "one", Offline, 4100, 10, 300},
          {"one", "two", Online, 4201},
          {"one", "one", Online, 4110, 0, 0, "Kept this device's newer progress."},
          {"two", "one", Online, 4110}}},
        {"played offline, then online",
         {{"home", "home", Online, 4000, 100},
          {"home", "home", Offline, 4100, 10, 300},
          {"home", "home", Online, 4110, 0, 0, "Kept this device's newer progress."},
          {"away", "home", Online, 4110}}},
        {"the server lost during play",
         {{"home", "home", Online, 4000, 100},
          {"home", "home", LostMidway, 4100, 10},
          {"home", "home", Online, 4110},
          {"away", "home", Online, 4110, 5},
          {"home", "home", Online, 4115}}}}),
    [](const testing::TestParamInfo<Moving>& info) {
        // GoogleTest wants names without spaces or punctuation, so "played offline, then online"
        // becomes PlayedOfflineThenOnline.
        std::string name;
        bool wordStarts = true;
        // Unsigned, because isalnum is undefined for negative values.
        for (const unsigned char c : std::string_view(info.param.name)) {
            if (std::isalnum(c))
                name += wordStarts ? char(std::toupper(c)) : c;
            // A comma clears the flag like a letter does, and the space after it sets it again.
            wordStarts = c == ' ';
        }
        return name;
    });

TEST_F(Account, OfTwoCopiesThatBothMovedOnTheLongerPlayedHoldsAndKeepsEveryCode) {
    // Takes the codes as they stand in JSON, with their quotes.
    const auto redeemed = [](const char* codes) {
        Prefs::SetString("Promos", fmt::format(R"({{"promos":[{}]}})", codes));
    };
    Start("home");
    redeemed(R"("ONE")");
    Earn(100);
    CopyAccount("home", "away");
    Start("away");
    redeemed(R"("ONE","TWO")");
    Earn(100, 600);
    // Home did not see away's last save and goes on from 4100. It ends at 4101 with about 60
    // seconds more, against away's 4200 with about 600.
    Start("home", false);
    redeemed(R"("ONE","THREE")");
    Earn(1, 60);

    // Money comes from the longer played copy alone, so 4200 holds and the single coin is dropped.
    // Codes are joined from both sides; otherwise THREE could be redeemed again.
    for (const char* device : {"home", "away"}) {
        Start(device);
        EXPECT_EQ(Currency::Money(), 4200) << device;
        EXPECT_EQ(Prefs::GetString("Promos"), R"({"promos":["ONE","TWO","THREE"]})") << device;
    }
}

TEST_F(Account, ARestartRollsNothingBackAndLostPreferencesComeBack) {
    Start("home");
    Earn(1);
    // As after a crash between a change and its cloud save.
    Prefs::SetInt("Money", 77);
    Prefs::SetInt("GenLvlEasy", 5);
    // The cloud still holds 4001 here. The lower sum of 77 shows that the device's own latest
    // state counts, not the larger one.
    Start("home");
    EXPECT_EQ(Currency::Money(), 77);

    game.reset();
    // The device's copy in the saves folder is left, and with no server it is the one source from
    // which 77 can come back.
    std::filesystem::remove(devices / "home" / "preferences.json");
    Start("home", false);
    EXPECT_EQ(Currency::Money(), 77);
    EXPECT_EQ(Prefs::GetInt("GenLvlEasy"), 5);

    // Played on while the server was away, and then this device's copy was lost.
    Earn(10, 300);
    game.reset();
    // Now the preferences stay and the saved copy goes. The server knows nothing of the 10 earned
    // offline, so 77 + 10 = 87 must come from the preferences.
    std::filesystem::remove_all(devices / "home" / "saves");
    Start("home");
    EXPECT_EQ(Currency::Money(), 87);

    // A new account goes on from what was played here.
    game.reset();
    std::filesystem::remove(devices / "home" / "account");
    Start("home");
    EXPECT_EQ(Currency::Money(), 87);
}

TEST_F(Account, ADamagedCloudSaveLeavesTheLocalProgressAndGivesWayToIt) {
    Start("home");
    Earn(5);
    // Three bytes that cannot be read as a save, stored under the name that the game loads from.
    SavedGames::Commit("SaveFile", {{1, 2, 3}, 999'999'999});
    Sync();
    const LogCapture log;
    Start("home");
    EXPECT_EQ(log.Count("Failed to load from the cloud."), 1);
    EXPECT_EQ(Currency::Money(), 4005);

    // A device with nothing but the account finds 4005, which shows that the good local progress
    // has replaced the damaged save on the server.
    CopyAccount("home", "away");
    Start("away");
    EXPECT_EQ(Currency::Money(), 4005);
}

TEST_F(Account, TheGateOpensInTimeWhenTheServerNeverAnswers) {
    const CannedServer silent(std::nullopt);
    // Launch and not Start, which would also wait for the upload, and that takes longer than the
    // gate.
    Launch("home", silent.address.ToString());
    game->WaitUntil("the gate",
                    [] { return Authentication::Finished && RemoteConfigLoader::Finished; });
    // Well within the longest wait, for the upload (15 s), even on a loaded machine.
    EXPECT_LT(Time::RealNow(), 8);
    EXPECT_FALSE(Authentication::PlayerId().empty());
}

TEST_F(Account, RemoteEntriesApplyAreRememberedAndFallBackOneByOne) {
    // Two of the five entries cannot be used: a send rate of 0 and promos that are not valid JSON.
    // Each is dropped by itself, hence the two log lines, and the rest apply. Special is given as
    // a string that holds JSON, where other tests give a plain object; both forms work.
    Configure(
        R"({"Ad reward": 900, "Send rate": 0, "Serialization rate": 20, "Promos Info": "{oops",
                  "Special": "{\"users\": [{\"id\": \"a\", \"admin\": true}]}"})");
    // The server is killed at the end of the first round, so in the second the same values have to
    // come from the cache.
    for (const bool reachable : {true, false}) {
        const LogCapture log;
        Start("home");
        EXPECT_EQ(log.Count(reachable ? "New settings loaded" : "using cached values"), 1);
        EXPECT_EQ(log.Count("is ignored"), 2);
        EXPECT_EQ(RemoteConfigLoader::adReward, 900);
        // The refused 0 leaves the rate at 15.
        EXPECT_EQ(Network::Configuration().sendRate, 15);
        EXPECT_EQ(Network::Configuration().serializationRate, 20);
        EXPECT_TRUE(ProjectKeys::IsAdmin("a"));
        server.process.Signal(SIGKILL);
    }
}

TEST_F(Account, ADisallowedVersionLocksTheModeButtons) {
    // The running game is not version 99.0, so it has to name the allowed version and keep its
    // modes shut.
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
    // The id is known only after a first start, so the settings are written between two starts and
    // taken in by the second.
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
    // Makes sure that the colour was seen in a room on the server and not in offline play.
    EXPECT_FALSE(Network::IsOffline());
}

TEST_F(Account, APromoPaysOnceOnEveryDeviceAndAGuessLocksTheField) {
    // FRIENDS belongs to one user who is not this player, while HELLO is open to everyone.
    Configure(R"({"Promos Info": {"promos": [{"code": "FRIENDS", "users": ["someone"], "award": 9},
                                            {"code": "HELLO", "users": ["AllUsersPromo"], "award": 250}]}})");
    // A device played for longer, by a player of its own.
    Start("away");
    Earn(7, 600);
    Start("home");
    game->Tap("Account");
    Redeem("FRIENDS");
    // A code meant for others gets the same answer as one that does not exist, and it locks the
    // field like any wrong guess.
    EXPECT_TRUE(game->Sees("There is no such code"));
    game->Tap("OK");
    EXPECT_TRUE(game->Sees("Try again in"));
    // Sits out the lock, so that the next code is accepted.
    game->Wait(30);
    Redeem("HELLO");
    Sync();
    EXPECT_EQ(Currency::Money(), 4250);

    // Away has 600 seconds of play and 4007 on its own account. Under home's account it must show
    // 4250 and know that the code is used.
    CopyAccount("home", "away");
    for (const char* device : {"away", "home"}) {
        Start(device);
        game->Tap("Account");
        Redeem("HELLO");
        EXPECT_TRUE(game->Sees("already used")) << device;
        EXPECT_EQ(Currency::Money(), 4250) << device;
    }
}

class Economy : public PlayTest {
protected:
    Economy() { GoToMenu(game); }
};

TEST_F(Economy, TheDailyStreakGrowsDayByDayAndStartsOverAfterABreak) {
    // Whole seconds keep the countdown's text exact, and rounding up keeps the set time from
    // falling behind the present.
    Clock::CalendarTime now = std::chrono::ceil<std::chrono::seconds>(Clock::Calendar());
    // Hours since the race before, and the daily reward on top of the race's own 400. The 23 hours
    // are short of a day; 2 more make 25 since the payment, and the streak goes on with 800. After
    // 47 hours it still holds. The step of -90 sets the clock back and pays nothing; 139 more end
    // 139 - 90 = 49 hours after the last payment, beyond two days, so the streak starts over at
    // 500.
    const std::pair<int, int> hoursLaterAndPaid[] = {{100, 500}, {23, 0},  {2, 800},
                                                     {47, 1200}, {-90, 0}, {139, 500}};
    for (const auto& [hours, paid] : hoursLaterAndPaid) {
        Clock::SetCalendar(now += std::chrono::hours(hours));
        const int before = Currency::Money();
        StartCourse(game, 1000, 4);
        DriveRace(game);
        game.Wait(0.5);
        EXPECT_EQ(Currency::Money() - before - 400, paid) << hours;
        ExitToMenu(game);
        // A paid reward opens a message, which has to be closed before the next race can be
        // started.
        if (paid > 0)
            game.Tap("OK");
    }
    // The last payment was 90 minutes ago, which leaves 22 hours and 30 minutes of the day.
    Clock::SetCalendar(now + std::chrono::minutes(90));
    game.Tap("Daily");
    game.Wait(0.5);
    EXPECT_TRUE(game.Sees("22:30:00"));
    EXPECT_TRUE(game.Sees("Day 8"));
}

// As a clock that ran ahead once leaves it, here or in the cloud save from another device.
TEST_F(Economy, ARewardDatedAheadIsDueADayFromNowAndTheCountdownSaysSo) {
    const Clock::CalendarTime now = std::chrono::ceil<std::chrono::seconds>(Clock::Calendar());
    Clock::SetCalendar(now);
    // Taken as it stands, this date would put the next reward nine days off. It has to count as if
    // it were paid now, which leaves 24 hours.
    Prefs::SetString("EverydayReward", EverydayReward::FormatTime(now + std::chrono::days(8)));
    game.Tap("Daily");
    game.Wait(0.5);
    EXPECT_TRUE(game.Sees("24:00:00"));
    // One hour is left after 23, so the wait runs on from the first look and does not begin again
    // with each new one.
    Clock::SetCalendar(now + std::chrono::hours(23));
    game.Frame();
    EXPECT_TRUE(game.Sees("01:00:00"));
    Clock::SetCalendar(now + std::chrono::days(1) + std::chrono::minutes(1));
    game.Frame();
    EXPECT_TRUE(game.Sees("Finish a race to get it"));
    game.Tap("Close");

    StartCourse(game, 1000, 4);
    DriveRace(game);
    game.Wait(0.5);
    // The start, the race and the first day's reward.
    EXPECT_EQ(Currency::Money(), 4000 + 400 + 500);
}

TEST_F(Economy, AdsPayOnlyWhenWatchedAndGiveThePlayersVolumeBack) {
    // Neither silence nor full volume, so that giving back the player's own setting can be told
    // from a plain reset.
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
    // One second short of the end nothing is paid yet; the next wait passes the end by half a
    // second.
    game.Wait(Ads::AdCard::REWARDED_SECONDS - 1);
    EXPECT_EQ(Currency::Money(), 4000);
    game.Wait(1.5);
    EXPECT_EQ(Audio::MasterVolume(), 0.4f);
    EXPECT_EQ(Currency::Money(), 4700);

    // With nine races on record, the next one is the tenth, which brings up an ad by itself.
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
    // The race's 400 is paid twice, and the ad that came by itself adds nothing.
    EXPECT_EQ(Currency::Money(), 4700 + 2 * 400);
    EXPECT_EQ(Ui::FindTarget("Double it").state, Ui::Target::State::Disabled);
}

// A rewarded ad pays at most once a cooldown, however the player goes about it.
class RewardedAds : public testing::Test {
protected:
    RewardedAds() { Restart(); }

    void Restart() {
        // Reads the file again, so that the new game starts from what was stored and not from what
        // memory still holds.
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
        // The extra half second lets the payment go through before this returns.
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
    // Taken right after the payment, to work out how much of the cooldown must be left later.
    const double paidAt = Time::RealNow();
    EXPECT_EQ(Currency::Money(), money + RemoteConfigLoader::adReward);
    EXPECT_FALSE(IsOffered());
    // Either text will do, as the half second after the ad may already have turned the countdown
    // over.
    EXPECT_TRUE(game->Sees("0:45") || game->Sees("0:44"));
    game->Wait(20);
    EXPECT_FALSE(IsOffered());
    EXPECT_TRUE(game->Sees("0:25") || game->Sees("0:24"));

    StartCourse(*game, 1000, 4);
    ExitToMenu(*game);
    EXPECT_FALSE(IsOffered());

    const double elapsed = Time::RealNow() - paidAt;
    // If the race took up nearly the whole cooldown, the checks after the restart would prove
    // nothing.
    ASSERT_LT(elapsed, Ads::AdCard::REWARDED_COOLDOWN - 2);
    // Restart loads the preferences from the disk, so the time of the payment has to be written
    // out first.
    Prefs::Flush();
    // The calendar was set by hand, so it is moved on by the time that passed in the game; left at
    // the start, it would make the remaining wait too long.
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
    // The calendar is shared by the whole process, so the real one is put back for later tests.
    Clock::SetCalendar(std::nullopt);
}

} // namespace
