/*
 * Drives the menu screens by taps and keys and reads back labels, button states, saved preferences
 * and room properties. The Menu tests run without a server and cover nicknames, level grids and
 * the greyed-out online buttons. The room list tests connect to a server but raise made-up room
 * updates on the network's own signal, so that full, closed and vanished rooms can be shown at
 * will.
 */
#include "App/GameMode.h"
#include "App/ProjectKeys.h"
#include "App/SceneNames.h"
#include "Engine/Multiplayer/Network.h"
#include "Engine/Ui/Queries.h"
#include "Platform/Prefs.h"
#include "PlayTest.h"
#include "ServedPlayTest.h"
#include "Vurevo/Menu/Nicknames.h"

using namespace ProjectKeys;
using State = Ui::Target::State;

namespace {

// A widget that is not on screen comes back as Missing, so its absence can be compared like any
// other state.
State StateOf(std::string_view widget) {
    return Ui::FindTarget(widget).state;
}

class Menu : public PlayTest {
protected:
    // Empties the field whatever it held: from the end, MAX_LENGTH backspaces are enough for the
    // longest name it accepts.
    void Retype(const std::string& nickname) {
        game.Tap("Nickname");
        game.Send(KeyEvent{Key::End, true});
        for (size_t i = 0; i < NicknameInput::MAX_LENGTH; ++i)
            game.Send(KeyEvent{Key::Backspace, true});
        game.Send(TextEvent{nickname});
        game.Frame();
    }
};

TEST_F(Menu, ANicknameIsThreeToFourteenUnitsWithoutTagsOrBadWords) {
    // Length is counted in units, not bytes or visible characters. "Юля" is three units, while the
    // flag counts as two and makes "Thirteen unit🏁" 13 + 2 = 15. Four spaces are long enough but
    // blank, and "Ann > Bo < Cy" passes because its brackets form no tag.
    const std::pair<const char*, bool> cases[] = {
        {"Al", false},   {"Юля", true},     {"Fourteen units", true}, {"Thirteen unit🏁", false},
        {"    ", false}, {"<b>Ann", false}, {"Ann > Bo < Cy", true},  {"Big SHIT", false},
    };
    for (const auto& [name, valid] : cases)
        EXPECT_EQ(NicknameInput::CheckName(name), valid) << name;
}

TEST_F(Menu, AsksForANicknameOnceAndKeepsOnlyValidOnes) {
    // A name is already saved when the menu comes up, and the form with the Go button must appear
    // all the same.
    Prefs::SetString(PLAYER_NAME_PREF, "Restored");
    game.WaitForScene(SceneNames::MENU);
    Retype("Al");
    EXPECT_EQ(StateOf("Go"), State::Disabled);
    // CheckName refuses tags, so Go can save "Ann" only if both tags were dropped beforehand.
    Retype("<b>Ann</b>");
    game.Tap("Go");
    EXPECT_EQ(Prefs::GetString(PLAYER_NAME_PREF), "Ann");

    // A name that is too short gives way to the last good one. The preference, the network
    // nickname and the label must agree each time.
    for (const auto& [typed, kept] : {std::pair{"Al", "Ann"}, {"Annabel", "Annabel"}}) {
        Retype(typed);
        game.Send(KeyEvent{Key::Enter, true});
        game.Send(KeyEvent{Key::Enter, false});
        EXPECT_EQ(Prefs::GetString(PLAYER_NAME_PREF), kept);
        EXPECT_EQ(Network::Nickname(), kept);
        EXPECT_TRUE(game.Sees(kept));
    }
}

TEST_F(Menu, EachGridIsOpenAsFarAsItsOwnSeriesHasCome) {
    // Only the medium series has progress, so the easy grid must stop at level 1.
    Prefs::SetInt(LEVEL_MEDIUM_KEY, 12);
    GoToMenu(game);
    game.Tap("Play");
    // Checks both sides of the border: the last open level is ready and the one after it is
    // disabled.
    const auto open = [this](const char* series, int lastOpen) {
        game.Tap(series);
        game.Wait(2);
        EXPECT_EQ(StateOf(fmt::format("Level {}", lastOpen)), State::Ready);
        EXPECT_EQ(StateOf(fmt::format("Level {}", lastOpen + 1)), State::Disabled);
    };
    open("Medium levels", 12);
    game.Tap("Back");
    open("Easy levels", 1);
    game.Tap("Back");
    // Opened again after the easy grid, to show that one series does not leave its state in the
    // other.
    open("Medium levels", 12);

    game.Tap("Level 11");
    game.WaitForScene(SceneNames::RACE);
    // Both defaults are 0, so a property that was never set fails instead of passing by chance.
    EXPECT_EQ(Network::RoomProperties().Get(MAP_OBJECTS_INDEX_KEY, 0), 1);
    EXPECT_EQ(Network::RoomProperties().Get(CURRENT_LEVEL_KEY, 0), 11);
}

TEST_F(Menu, WithoutAServerTheOnlineButtonsSayWhyTheyAreOff) {
    GoToMenu(game);
    game.Wait(1);
    EXPECT_EQ(StateOf("Free drive"), State::Disabled);
    EXPECT_TRUE(game.Sees("No server in reach"));
    game.Tap("Play");
    game.Wait(1);
    EXPECT_EQ(StateOf("Online race"), State::Disabled);
    EXPECT_EQ(StateOf("Offline race"), State::Ready);
    EXPECT_TRUE(game.Sees("No server in reach"));
}

class RoomListScreen : public ServedPlayTest {
protected:
    RoomListScreen() {
        game.Tap("Play");
        game.Tap("Online race");
        game.Find("Create room");
    }

    static Net::RoomInfo Room(std::string name, int players, GameMode mode = GameMode::Procedural) {
        return {std::move(name), players, {.capacity = 4}, {{GAME_MODE_KEY, mode}}};
    }

    // Sends only the rooms that changed, so a room left out keeps its last known state. Room rows
    // are told from the other labels by the '|' in them.
    std::vector<std::string> ListedAfter(const std::vector<Net::RoomInfo>& changed) {
        Network::OnRoomListChanged.Raise(changed);
        game.Frame();
        std::vector<std::string> lines = Ui::VisibleLabels();
        std::erase_if(lines, [](const std::string& line) { return line.find('|') == line.npos; });
        return lines;
    }
};

TEST_F(RoomListScreen, ListsFullRoomsLastAndKeepsTheSelectionWhileItsRoomIsThere) {
    using Lines = std::vector<std::string>;
    const std::string ann = "Ann | Generated course", bo = "Bo | Custom map | <b>Loop - Cy";
    Net::RoomInfo custom = Room("Bo", 1, GameMode::CustomMap);
    custom.properties.Apply({{MAP_NAME_KEY, "<b>Loop"}, {MAP_AUTHOR_KEY, "Cy"}});
    // Ann has 5 players for 4 places, so it counts as full, is disabled and goes last although it
    // was sent first. The free drive room is not listed, and the <b> in the map's name is shown as
    // typed.
    EXPECT_EQ(ListedAfter({Room("Ann", 5), Room("City", 1, GameMode::FreeDrive), custom}),
              (Lines{bo, ann}));
    EXPECT_EQ(StateOf(ann), State::Disabled);
    EXPECT_EQ(StateOf("Join"), State::Missing);

    // The selection must follow the room and not the row: with 3 of 4 players Ann moves above Bo,
    // and Join stays ready for Bo.
    game.Tap(bo);
    custom.playerCount = 2;
    EXPECT_EQ(ListedAfter({Room("Ann", 3), custom}), (Lines{ann, bo}));
    EXPECT_EQ(StateOf("Join"), State::Ready);

    // A closed room leaves the list and takes the selection and the Join button with it.
    custom.settings.open = false;
    EXPECT_EQ(ListedAfter({custom}), Lines{ann});
    EXPECT_EQ(StateOf("Join"), State::Missing);

    // The server has never heard of this room. The others are still worth a look.
    game.Tap(ann);
    game.Tap("Join");
    game.Tap("OK");
    EXPECT_TRUE(game.Sees("Create room"));
    EXPECT_EQ(Network::CurrentState(), Network::State::InLobby);
}

TEST_F(RoomListScreen, StartsAfreshWhenTheConnectionComesBack) {
    // Makes sure there is a row to lose; otherwise the empty list at the end would prove nothing.
    ASSERT_EQ(ListedAfter({Room("Ann", 1)}).size(), 1u);
    bool backInLobby = false;
    Subscriber listener;
    // Subscribed before the connection is dropped, so the return to the lobby cannot be missed.
    Network::OnJoinedLobby.Subscribe(listener, [&backInLobby] { backInLobby = true; });
    Network::Disconnect();
    Network::Reconnect();
    game.WaitUntil("the lobby", [&backInLobby] { return backInLobby; });
    // An empty update changes nothing by itself, so any row still shown would be left from before
    // the break.
    EXPECT_TRUE(ListedAfter({}).empty());
}

} // namespace
