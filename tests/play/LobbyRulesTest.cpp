// What one player's lobby and chat do with their own input and with whatever a peer may send.
#include "App/ProjectKeys.h"
#include "App/SceneNames.h"
#include "Engine/Assets/Scenes.h"
#include "Engine/Ui/Markup.h"
#include "Engine/Ui/Queries.h"
#include "Map/Library/ImportedMapsList.h"
#include "Platform/Prefs.h"
#include "PlayTest.h"
#include "ServedPlayTest.h"
#include "Support/LogCapture.h"
#include "Vehicle/VehicleController.h"
#include "Vehicle/VehicleScene.h"
#include "Vurevo/Chat/ChatLines.h"
#include "Vurevo/Chat/ChatManager.h"
#include "Vurevo/Lobby/LobbyManager.h"

using namespace ProjectKeys;

namespace {

// Each test begins in the lobby of an offline race, reached by the same taps a player makes.
class LobbyRules : public PlayTest {
protected:
    LobbyRules() {
        // Written before GoToMenu, so the menu and the lobby both load with 99 as the saved car.
        // Two tests below still count exactly one car.
        Prefs::SetInt(CHOOSED_CAR_PREF, 99);
        GoToMenu(game);
        game.Tap("Play");
        game.Tap("Offline race");
        game.WaitForScene(SceneNames::LOBBY);
    }
};

TEST_F(LobbyRules, ASecondStartReplacesTheFirstAndTheRaceStartsOnceAsItWasSet) {
    // Created before Ready is tapped, so that its count covers every level loaded from there on.
    const LogCapture log;
    Object::Find<LobbySettings>()->SetPropsCount(50);
    // Read here with 0 as the default and after the race loads with -1. If the seed were missing
    // both times, 0 and -1 would differ and the test would fail.
    const int seed = Network::RoomProperties().Get(GENERATION_SEED_KEY, 0);
    game.Tap("Ready");
    game.Wait(2);
    // Starts the countdown again through the network view, as a call from a peer would, 2 s after
    // Ready. At the first check 4.5 s have passed since the tap but only 2.5 s since this call,
    // and no level may have loaded.
    Object::Find<LobbyManager>()->GetObject().Require<NetView>().Call(
        "StartTimerNet", CallTarget::All, Network::SharedTime());
    game.Wait(2.5);
    EXPECT_EQ(log.Count("Loading level \""), 0);

    game.WaitForScene(SceneNames::RACE);
    // Gives a countdown left over from the first start time to load the level again; the count
    // must stay at one.
    game.Wait(5);
    EXPECT_EQ(log.Count("Loading level \""), 1);
    // 50 props were asked for, and the room is expected to hold 42.
    EXPECT_EQ(Network::RoomProperties().Get(PROPS_COUNT_KEY, 0), 42);
    EXPECT_EQ(Network::RoomProperties().Get(GENERATION_SEED_KEY, -1), seed);
    EXPECT_EQ(Object::FindAll<VehicleController>().size(), 1u);
}

TEST_F(LobbyRules, ACustomRaceDoesNotStartWithoutItsMap) {
    game.Tap("Mode");
    game.Tap("Custom map");
    // The empty path stands for no choice at all; the other names a file that this test never
    // writes.
    for (const Path& chosen : {Path(), dataFolder / "Deleted.gmf"}) {
        MapConstructor::ImportedMapsList::SelectedMapPath = chosen;
        game.Tap("Ready");
        game.WaitUntil("the reason", [this] { return game.Sees("There is no map loaded"); });
        EXPECT_TRUE(game.Sees("No map")) << "a title that says what it is";
        game.Tap("OK");
        // Leaves time for a race that started in spite of the popup to show itself. The scene
        // check is an ASSERT because the next round needs the lobby.
        game.Wait(1);
        ASSERT_EQ(Scenes::ActiveName(), SceneNames::LOBBY);
        EXPECT_FALSE(IsReady(Network::LocalPlayer()));
    }

    // The refusals must leave the lobby usable: with another mode chosen, the same Ready button
    // starts the race.
    game.Tap("Mode");
    game.Tap("Generated course");
    game.Tap("Ready");
    game.WaitForScene(SceneNames::RACE);
}

TEST_F(LobbyRules, OnlyTheMasterGivesPlacesAndOnlyThoseThatExist) {
    const LobbyCarSpawner& spawner = *Object::Find<LobbyCarSpawner>();
    const Network::RoomEvent forged[] = {
        {2, 5, 7, false},
        {2, 12, 1, true},
        {2, -2, 1, true},
        {1, 40, 7, false},
        {3, Net::Array{Net::Array{false}, Net::Array{-1}}, 7, false},
    };
    // The events are raised on the local signal, so no second player is needed. After each one the
    // player must still hold place 0 and be the only occupant, which ties a failure to its event.
    for (const Network::RoomEvent& event : forged) {
        Network::OnRoomEvent.Raise(event);
        game.Wait(0.1);
        EXPECT_EQ(spawner.PlaceIndex(), 0);
        EXPECT_EQ(spawner.GetOccupiedPlaces().size(), 1u);
    }
    EXPECT_EQ(Object::FindAll<VehicleController>().size(), 1u);
}

TEST(ChatLine, KeepsItsFormatAndShowsNoMarkupOrAuthorButItsSenders) {
    Net::Player bo, bob, bobLee;
    bo.nickname = "Bo";
    bob.nickname = "Bob";
    bobLee.nickname = "Bob Lee";
    // "@Bob Lee hi" begins with the names of both Bob Lee and Bob, and the longer one must win.
    const std::vector<const Net::Player*> players{&bobLee, &bob, &bo};
    // A name counts only as a whole word. "@Bob Leek" runs on past "Lee" and so falls back to Bob,
    // "@Bobby" reaches nobody, and without the @ nobody is addressed.
    const std::pair<const char*, const Net::Player*> addresses[] = {
        {"@Bob Lee hi", &bobLee}, {"@Bob Leek hi", &bob}, {"@Bob hi", &bob},
        {"@Bo hi", &bo},          {"@Bobby hi", nullptr}, {"Bob Lee hi", nullptr}};
    for (const auto& [text, addressee] : addresses)
        EXPECT_EQ(ChatLines::FindAddressee(text, players), addressee) << text;

    const std::string heading = "<color=#18EDE6><noparse>Bob</noparse></color>";
    const std::string aside = ChatLines::Compose(bob, &bobLee, "@Bob Lee hi");
    // Compose takes "@Bob Lee" out of the text but keeps the space after it, hence " hi".
    EXPECT_EQ(aside, heading + "-><color=#18EDE6><noparse>Bob Lee</noparse></color>: "
                               "<noparse> hi</noparse>");
    // A line is unchanged when its heading names the player who sent it. Received from Bob Lee,
    // the same line is refused, as its heading says Bob.
    EXPECT_EQ(ChatLines::Sanitize(aside, bob, players), aside);
    EXPECT_EQ(ChatLines::Sanitize(aside, bobLee, players), std::nullopt);

    // A typed closing tag stays visible as text, a line break becomes a space so that nobody can
    // fake a second line, and 9000 letters are cut to 200.
    const std::pair<std::string, std::string> cases[] = {
        {ChatLines::Compose(bob, nullptr, "</noparse><b>x"), "Bob: </noparse><b>x"},
        {heading + ": hi\n<b>Bob Lee: I give up", "Bob: hi Bob Lee: I give up"},
        {heading + ": " + std::string(9000, 'a'), "Bob: " + std::string(200, 'a')},
    };
    for (const auto& [received, shown] : cases) {
        const std::string line = ChatLines::Sanitize(received, bob, players).value();
        EXPECT_EQ(Ui::Markup::Strip(line), shown);
        // The last span must not be bold, so no tag from the message has taken effect.
        EXPECT_FALSE(Ui::Markup::Parse(line).back().bold);
    }
}

using CityChat = ServedPlayTest;

TEST_F(CityChat, KeepsThirtyLinesAndTypingDoesNotDrive) {
    game.Tap("Free drive");
    game.WaitForScene(SceneNames::CITY);
    game.WaitUntil("the car", VehicleScene::ActiveVehicle);
    for (int line = 0; line <= 30; ++line)
        ChatManager::Instance->Send(fmt::format("line {}.", line));
    game.Tap("Chat");
    game.WaitUntil("the last line", [this] { return game.Sees("line 30."); });
    EXPECT_TRUE(
        Ui::Markup::Strip(ChatManager::Instance->Messages().front().str).ends_with("line 1."));

    // W is held while the chat is open. The same key moves the car at the end of the test, which
    // shows that the chat was what held it back.
    game.Send(KeyEvent{Key::W, true});
    game.Wait(1);
    EXPECT_LT(VehicleScene::ActiveVehicle()->Speed(), 0.5f);
    game.Send(KeyEvent{Key::W, false});

    // The first Escape leaves the field; the second closes the chat, and does not pause.
    for (const bool down : {true, false, true, false})
        game.Send(KeyEvent{Key::Escape, down});
    EXPECT_FALSE(game.Sees("line 30."));
    EXPECT_FALSE(game.Sees("Resume"));
    game.Send(KeyEvent{Key::W, true});
    game.WaitUntil("the car to move", [] { return VehicleScene::ActiveVehicle()->Speed() > 2; });
}

} // namespace
