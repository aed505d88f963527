/*
 * Drives a session against a real server process and checks what the player ends up with: the
 * scene, the network state and the text of the popup. The fixture sets up bare scenes and a popup,
 * Launch creates the session, and Begin runs one of its operations as a coroutine whose result
 * lands in a shared optional. Tests then run frames until a condition holds, so the order is
 * launch, begin, wait, check. Other players come from a child process or raw clients, and a relay
 * stands before the server where a connection has to be cut. The last test leaves the network out
 * and feeds the internet check with timed probes.
 */
#include "App/Interface/Popup.h"
#include "App/Loading/AsyncSceneLoader.h"
#include "App/ProjectKeys.h"
#include "App/SceneNames.h"
#include "Engine/Assets/Scenes.h"
#include "Engine/Assets/Strings.h"
#include "Net/Limits.h"
#include "Net/SpecialUsers.h"
#include "Net/Transport/Link.h"
#include "Platform/Services/Account.h"
#include "Support/Attacker.h"
#include "Support/LogCapture.h"
#include "Support/LossyRelay.h"
#include "Support/OnlineTest.h"
#include "Support/RawClient.h"
#include "Vurevo/Session/InternetCheck.h"
#include "Vurevo/Session/SessionManager.h"

#include <csignal>

namespace {

// Has no behaviour of its own; it gives the internet check's coroutine an object to run on.
class Runner final : public Component {};

// A message box without looks.
void FillPopup(Object& object) {
    Object& box = object.AddChild("Box");
    // Handed to the popup as a factory: each call adds one more button object under the given
    // parent.
    const auto button = [](Object& parent) -> PopupButton& {
        Object& made = Ui::AddRect(parent, "Button").GetObject();
        return made.Add<PopupButton>(PopupButton::Setup{
            made.Add<Ui::Button>(), made.Add<Ui::Image>(), made.Add<Ui::Label>()});
    };
    box.Add<Ui::Rect>();
    object.Add<Popup>(Popup::Setup{box, box.Add<Ui::Image>(), box.Add<Ui::Label>(),
                                   box.Add<Ui::Label>(), box, button});
}

// The session is not made here but by Launch, so that a test can first set the preferences or the
// server address that the session starts with.
class Session : public OnlineTest {
protected:
    Session() {
        for (const char* name : {"Menu", SceneNames::RACE})
            Scenes::Register(name, [] {});
        // Popup::Instance must exist before a test calls Shown, which uses it without a check for
        // null.
        Object::Create("Popup", FillPopup);
        Object::Create("Loader").Add<AsyncSceneLoader>();
        Scenes::Load("Menu");
        RunFrames();
    }

    // Must come before Begin, EnterRace and CountFailures, which all use the session.
    void Launch(const std::string& nickname = "Ann") {
        Network::SetNickname(nickname);
        session = Object::Create("Session").Add<SessionManager>();
        RunFrames();
    }

    void Begin(Task<bool> operation) {
        // Cleared before the start and not after it, since an operation can finish within Start,
        // as creating an offline room does.
        outcome.reset();
        session->Start(Await(std::move(operation)));
    }
    // The task is taken by value, so the coroutine's own frame keeps it alive for as long as it
    // waits.
    Routine Await(Task<bool> operation) { outcome = co_await operation; }

    // Loads the race only once the network reports the room. False means that a wait ran out; what
    // CreateRoom itself returned is in outcome.
    [[nodiscard]] bool EnterRace() {
        Begin(session->CreateRoom({{"gamMod", 0}, {"hidden", 1, false}}));
        if (!PlayUntil(Network::InRoom))
            return false;
        SessionManager::LoadLevel(SceneNames::RACE);
        return PlayUntil([] { return IsIn(SceneNames::RACE); });
    }

    // The name alone is not enough: while the loader is at work the answer is false, even if the
    // active scene already has that name.
    static bool IsIn(std::string_view scene) {
        return Scenes::ActiveName() == scene && !AsyncSceneLoader::IsLoading();
    }
    // Gives title and text joined by a bar, or an empty string when no popup is open, which tests
    // take as the sign that nothing was reported.
    static std::string Shown() {
        const auto& popup = Popup::Instance->Current();
        return popup ? popup->title + "|" + popup->description : "";
    }
    static std::string Message(const char* key) {
        return Strings::Get("session.title") + "|" + Strings::Get(key);
    }

    // Another player, who stays in a room of this name until the test ends.
    ChildProcess Host(const std::string& name, int capacity) {
        // The player lives in another process, so this one cannot look at its network state and
        // learns of the room through a folder on the disk.
        return OtherPlayer([&] {
            Network::Connect(server.address);
            ASSERT_TRUE(PlayUntil(Network::IsConnectedAndReady));
            // A capacity of 1 is used up by the host alone, while 2 leaves one place. A player who
            // joins is brought to the scene named by loadedScene.
            Network::CreateRoom(name, {.settings = {.capacity = capacity},
                                       .playerTtlMs = 180'000,
                                       .properties = {{"loadedScene", SceneNames::RACE}}});
            ASSERT_TRUE(PlayUntil(Network::InRoom));
            // Made only after the room is joined, so whoever sees the folder can count on the
            // room. The wait after it never comes true and just keeps the host in place.
            std::filesystem::create_directory(dataFolder / "open");
            (void)PlayUntil([] { return false; }, 300);
        });
    }
    [[nodiscard]] bool AwaitHost() {
        return PlayUntil([&] {
            return Network::IsConnectedAndReady() && std::filesystem::exists(dataFolder / "open");
        });
    }

    // The session's failures, from now on.
    int& CountFailures() {
        // The counter is returned by reference, so that a wait can watch it change.
        SessionManager::OnFailed.Subscribe(*session, [this] { ++failures; });
        return failures;
    }

    Ref<SessionManager> session;
    // Empty until an operation has finished, which tells one that is still running from one that
    // returned false.
    std::optional<bool> outcome;
    int failures = 0;
};

} // namespace

TEST_F(Session, ConnectsUnderAStoredIdAndMarksAnAdminInEveryRoom) {
    Launch();
    const std::string id = Prefs::GetString("UserGuid");
    // A GUID written as text has 32 digits and 4 dashes.
    EXPECT_EQ(id.size(), 36u);
    EXPECT_TRUE(PlayUntil([] { return SessionManager::InternetAccess; }));

    // Filled after the launch, because the id is not known before it.
    ProjectKeys::special.users = {{.id = id, .admin = true, .admCol = "red"}};
    Begin(session->CreateRoomOffline({}));
    // No frame is run in between: the offline room is there when Begin returns.
    EXPECT_EQ(outcome, true);
    EXPECT_TRUE(Network::IsOffline());
    EXPECT_EQ(Network::LocalPlayer().userId, id);
    EXPECT_EQ(Network::LocalPlayer().properties.Get<std::string>("AdmClr"), "red");
    // The list is global and would reach the tests that run later in this process.
    ProjectKeys::special = {};
}

TEST_F(Session, ReportsAFullRoomAndFindsAnotherNameForItsOwn) {
    const ChildProcess host = Host("Ann", 1);
    Launch();
    ASSERT_TRUE(AwaitHost());
    session->JoinSelectedRoom("Ann");
    ASSERT_TRUE(PlayUntil([] { return !Shown().empty(); }));
    EXPECT_EQ(Shown(), "Error: 102|The room is full.");
    EXPECT_TRUE(IsIn("Menu"));

    // The host still holds the name Ann, which this player's room would take too, so the session
    // has to add something to it.
    ASSERT_TRUE(EnterRace());
    EXPECT_TRUE(Network::CurrentRoom()->name.starts_with("Ann "));
    session->ExitToMenu();
    EXPECT_TRUE(PlayUntil([] { return IsIn("Menu") && !Network::InRoom(); }));
}

TEST_F(Session, StopsLookingForAFreeNameAfterAFewTries) {
    // Players in rooms under every name that a retry could take.
    std::vector<std::unique_ptr<Net::Link>> holders;
    // The number -1 stands for the bare nickname: the names are Ann, then Ann 0 to Ann 99, 101 in
    // all.
    for (int number = -1; number < 100; ++number) {
        const std::string name = number < 0 ? "Ann" : fmt::format("Ann {}", number);
        auto& link = holders.emplace_back(Net::ConnectTo(server.address));
        link->Send(Net::EncodeRequest(Net::Ask::Hello{name, Bytes(16), name}));
        link->Send(Net::EncodeRequest(Net::Ask::CreateRoom{name}));
        link->Flush();
    }
    // The answers are awaited in a second pass, after all requests are out. The links stay in
    // holders to the end of the test, so the names stay taken.
    for (const auto& link : holders) {
        const auto joined = [&link] {
            for (const Net::Link::Packet& packet : link->Receive())
                if (const auto notice = Net::DecodeNotice(packet.bytes))
                    if (std::holds_alternative<Net::Tell::JoinedRoom>(*notice))
                        return true;
            return false;
        };
        ASSERT_TRUE(PlayUntil(joined));
    }

    Launch("Ann");
    const int& failed = CountFailures();
    Begin(session->CreateRoom({}));
    ASSERT_TRUE(PlayUntil([&] { return failed > 0; }));
    EXPECT_EQ(Shown(), "Error: 101|A room of that name already exists.");
    // A true outcome does not mean that the player is in a room: the refusal is told through
    // OnFailed and the popup.
    EXPECT_TRUE(outcome == true && !Network::InRoom());
}

// The server passes on an admin's mark only over a connection that has proved the id, and it can
// prove it only before it enters a room: a key still on its way when the player goes online is
// waited for.
TEST_F(Session, ProvesTheAccountsIdWithAKeyThatComesAfterTheConnection) {
    ASSERT_EQ(Account::SignIn(), Account::Status::Success);
    const std::string id = Account::Id();
    // Stored before the launch, so that the session connects under the account's id.
    Prefs::SetString("UserGuid", id);
    // The server has an admin list of its own in this file, apart from the game's list set below.
    // Write returns an error, so false means success.
    ASSERT_FALSE(
        Files::Write(server.dataFolder / "config.json",
                     AsBytes(fmt::format(
                         R"({{"Special": {{"users": [{{"id": "{}", "admin": true}}]}}}})", id))));
    ProjectKeys::special.users = {{.id = id, .admin = true, .admCol = "red"}};
    Launch();
    Begin(session->CreateRoom({}));
    ASSERT_TRUE(PlayUntil(Network::InRoom));
    RunFor(0.5);
    ProjectKeys::special = {};

    // A second player is needed to see what the server passes on; the admin's own process would
    // show its local copy.
    RawClient other(server.address, "other", {}, {}, false);
    other.Send(Net::Ask::JoinRoom{Network::CurrentRoom()->name});
    const auto joined = other.Await<Net::Tell::JoinedRoom>(10);
    ASSERT_TRUE(joined);
    const auto admin = std::ranges::find(joined->players, id, &Net::Player::userId);
    ASSERT_NE(admin, joined->players.end());
    EXPECT_TRUE(admin->properties.Has(Net::ADMIN_KEY));
}

TEST_F(Session, GivesUpARequestThatTheLinkLostOnItsWay) {
    LossyRelay relay(server.address, {});
    // The session connects to the address in the settings, so the relay has to be there before the
    // launch.
    Settings::Current().server = relay.Entrance();
    Launch();
    const int& failed = CountFailures();
    ASSERT_TRUE(PlayUntil(Network::IsConnectedAndReady));
    // Cut after connecting and before the request, so that the request is what gets lost.
    relay.SetCut(true);
    Begin(session->CreateRoom({}));
    ASSERT_TRUE(PlayUntil([] { return Network::CurrentState() != Network::State::Joining; }));
    // The link comes back at once, but the answer never would.
    relay.SetCut(false);
    EXPECT_TRUE(PlayUntil([&] { return failed == 1; }, 15));
    EXPECT_EQ(Shown(), Message("session.lost"));
    EXPECT_FALSE(Network::InRoom());
}

// A server too busy to send the room list refused it, and the menu waited for the list for ever.
TEST_F(Session, SaysSoWhenTheServerIsTooBusyToOpenTheRoomList) {
    // Rooms that make the list long, and neighbours on the player's address who keep asking for it.
    Net::RoomOptions listing;
    // With 400 characters for each key, 120 rooms put 48,000 characters into the list per key.
    for (size_t key = 0; key < Net::Limits::LISTED_PROPERTIES; ++key) {
        listing.listedKeys.push_back(fmt::format("key {}", key));
        listing.properties.Set(listing.listedKeys.back(), std::string(400, 'x'));
    }
    std::vector<std::unique_ptr<RawClient>> hosts;
    for (int i = 0; i < 120; ++i) {
        auto& host = hosts.emplace_back(std::make_unique<RawClient>(
            server.address, fmt::format("host {}", i), Net::LinkOptions{}, Bytes(), false));
        host->Send(Net::Ask::CreateRoom{fmt::format("room {}", i), listing});
    }
    for (auto& host : hosts)
        ASSERT_TRUE(host->Await<Net::Tell::JoinedRoom>());
    // The neighbours and the player all enter through this relay, so that the server sees them at
    // one address, while the hosts connect directly.
    const LossyRelay address(server.address, {}, "127.0.0.2");
    std::vector<std::unique_ptr<RawClient>> neighbours;
    for (int i = 0; i < 8; ++i)
        neighbours.push_back(std::make_unique<RawClient>(address.Entrance(),
                                                         fmt::format("neighbour {}", i),
                                                         Net::LinkOptions{}, Bytes(), false));
    // Leaving at once makes the next JoinLobby a new request for the list, and Receive keeps the
    // answers from piling up. Declared after the neighbours, this is destroyed before them.
    const Attacker asking([&] {
        for (auto& neighbour : neighbours) {
            neighbour->Send(Net::Ask::JoinLobby{});
            neighbour->Send(Net::Ask::LeaveLobby{});
            neighbour->link->Receive();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    });

    Settings::Current().server = address.Entrance();
    Launch();
    ASSERT_TRUE(PlayUntil(Network::IsConnectedAndReady));
    // The neighbours leave it a moment now and then; the player asks again if it got in then.
    for (int i = 0; i < 10 && Shown().empty(); ++i) {
        Begin(session->JoinLobby());
        // A try ends in the lobby or with a message; waiting for the lobby alone would run out of
        // time on a refusal.
        ASSERT_TRUE(PlayUntil(
            [] { return Network::CurrentState() == Network::State::InLobby || !Shown().empty(); },
            10));
    }
    EXPECT_EQ(Shown(), "Error: 108|" + std::string(Net::Describe(Net::RoomError::Busy)));
    EXPECT_TRUE(IsIn("Menu"));
    EXPECT_EQ(Network::CurrentState(), Network::State::Connected);
}

TEST_F(Session, TakesItsPlaceBackAfterADrop) {
    const ChildProcess host = Host("Room", 2);
    LossyRelay relay(server.address, {});
    Settings::Current().server = relay.Entrance();
    Launch();
    ASSERT_TRUE(AwaitHost());
    session->JoinSelectedRoom("Room");
    ASSERT_TRUE(PlayUntil([] { return IsIn(SceneNames::RACE); }));

    const LogCapture log;
    relay.SetCut(true);
    // The link stays cut until the game has noticed the loss; mended sooner, it might go on
    // without ever having to rejoin.
    ASSERT_TRUE(PlayUntil([] { return !Network::InRoom(); }));
    relay.SetCut(false);
    ASSERT_TRUE(PlayUntil([&] { return log.Count("Successful reconnected and joined!") == 1; }));
    EXPECT_TRUE(Network::LocalPlayer().rejoined && IsIn(SceneNames::RACE) && Shown().empty());
}

TEST_F(Session, LeadsBackToTheMenuWhenTheServerStopsOrDies) {
    Launch();
    ASSERT_TRUE(EnterRace());
    // SIGTERM leaves the server time to tell its players that it stops. SIGKILL, used below,
    // cannot be handled, so there the game has to conclude the loss from silence.
    server.process.Signal(SIGTERM);
    ASSERT_TRUE(PlayUntil([] { return IsIn("Menu"); }));
    EXPECT_EQ(Shown(), Message("session.serverStopped"));
    // Closed so that the text checked at the end can come only from the second loss.
    Popup::Instance->Close();

    ServerProcess second;
    Settings::Current().server = second.address;
    // Losing the server left the game offline, where a new room would not be on the second server.
    Network::SetOffline(false);
    ASSERT_TRUE(EnterRace());
    second.process.Signal(SIGKILL);
    ASSERT_TRUE(PlayUntil([] { return !Network::InRoom(); }));
    ASSERT_TRUE(RunUntil([] { return IsIn("Menu"); }, 40));
    EXPECT_EQ(Shown(), Message("session.lost"));
    EXPECT_TRUE(Network::IsOffline() && Network::IsConnectedAndReady());
}

TEST_F(Session, GivesUpOnASilentServerAfterTenSeconds) {
    server.process.Signal(SIGKILL);
    Launch();
    Begin(session->JoinLobby());
    RunFor(9.8);
    // Checks that there is no outcome yet, not that it is false. Together the waits make 10.3
    // seconds, so the limit of ten falls between the two checks.
    EXPECT_FALSE(outcome);
    RunFor(0.5);
    EXPECT_EQ(outcome, false);
    EXPECT_EQ(Shown(), Message("session.unreachable"));
    EXPECT_TRUE(Network::IsOffline());
}

using Internet = EngineTest;

TEST_F(Internet, AccessFollowsTheProbesAndComesBack) {
    bool access = false;
    double answerAfter = 3.5;
    // The check reports through the reference to access. Each probe works out its due time when it
    // is made, so a change of answerAfter touches later probes only.
    Object::Create("Check").Add<Runner>().Start(CheckInternet(access, [&] {
        return SentProbe([due = Time::RealNow() + answerAfter] {
            return Time::RealNow() >= due ? ProbeState::Answered : ProbeState::Waiting;
        });
    }));
    // An answer after 3.5 seconds comes too late to count, while one after 2.5 seconds is in time.
    RunFor(20);
    EXPECT_FALSE(access);
    answerAfter = 2.5;
    ASSERT_TRUE(RunUntil([&] { return access; }));
    // From here new probes stay unanswered. Access must last another 6.9 seconds and be gone after
    // 8.4.
    answerAfter = 1e9;
    RunFor(6.9);
    EXPECT_TRUE(access);
    RunFor(1.5);
    EXPECT_FALSE(access);
}
