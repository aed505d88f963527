/*
 * Plays multiplayer sessions end to end: a Party runs one lambda for several guests, and branches
 * on guest.index decide who acts while the rest wait and check. The guests are separate processes,
 * so they line up with Meet and swap numbers with Compare, which gives back a list indexed by
 * guest; those taking part must reach these calls in the same order. The helpers set up a short
 * course or a written map, start the race, find a player's car and check places. The checks read
 * room and player properties, scene objects, the chat and the text on the screen. Several tests
 * kill a guest's process and go on in its next life, told apart by guest.life.
 */
#include "App/Ads/AdPlacements.h"
#include "App/Currency.h"
#include "App/NicknameMarkup.h"
#include "App/ProjectKeys.h"
#include "App/SceneNames.h"
#include "App/Vehicles.h"
#include "Content/Cars/CarDesign.h"
#include "Engine/Assets/Scenes.h"
#include "Engine/Multiplayer/NetView.h"
#include "Engine/Scene/Time.h"
#include "Engine/Ui/WorldLabel.h"
#include "Map/Elements/ElementsIcons.h"
#include "Map/File/FileSaver.h"
#include "Map/Library/ImportedMapsList.h"
#include "Party.h"
#include "Platform/Prefs.h"
#include "Race/Checkpoints/Checkpoint.h"
#include "Race/Checkpoints/CheckpointManager.h"
#include "Race/Course/MapGenerator.h"
#include "Race/Damage/VehicleDamage.h"
#include "Race/Finish/FinishWindow.h"
#include "Race/Places/RacePlaceManager.h"
#include "Race/Places/RaceTimer.h"
#include "Race/Respawn/OutsideMap.h"
#include "Race/Respawn/RespawnCollision.h"
#include "Race/Sync/CarNetworkSync.h"
#include "Race/Sync/Ferrow/FerrowCar.h"
#include "Support/LossyRelay.h"
#include "Support/Near.h"
#include "Tuning/Garage/Garage.h"
#include "Tuning/TuningController.h"
#include "Vehicle/Cameras/ShowroomCamera.h"
#include "Vehicle/VehicleController.h"
#include "Vehicle/VehicleScene.h"
#include "Vurevo/Chat/ChatManager.h"
#include "Vurevo/Lobby/LobbyManager.h"
#include "Vurevo/Session/UserIdentity.h"
#include "playtest/Autopilot.h"

#include <csignal>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <set>
#include <unistd.h>

using Checkpoints::CheckpointManager;

namespace {

// ChooseShortCourse sets this in the lobby, the pay check multiplies it by the price per element,
// and the new-master test expects it in the room and in MapGenerator. A change here moves the
// setting and the expectations together.
constexpr int PIECES = 15;

// A set drops repeats, so the result equals the size of the input only when no two values match:
// {3, 5, 3} gives 2.
template <class T>
size_t Distinct(const std::vector<T>& values) {
    return std::set(values.begin(), values.end()).size();
}

// Squeezes a text of any length into one number that a guest can hand to Compare. Different texts
// could share a hash, so equal numbers make equal texts very likely rather than certain.
int64_t Hash(const std::string& text) {
    return int64_t(std::hash<std::string>()(text));
}

// The car that a transformation gate shows standing on it is nobody's.
Object* CarOf(int player) {
    // The owner is matched by nickname, so the names in a party must differ. A player who is away
    // still owns his car, which is how the drop tests find it standing.
    for (const VehicleController* car : VehicleScene::Vehicles())
        if (const NetView* view = car->GetObject().Get<NetView>())
            if (const Net::Player* owner = view->Owner();
                owner && owner->nickname == Guest::NameOf(player))
                return &car->GetObject();
    // Null means that the player has no car in this guest's scene at the moment. Some tests poll
    // for exactly that, and where a car may be replaced they call this again instead of keeping
    // the pointer.
    return nullptr;
}

// The index counts from 0: on the Sprint map GateAt(2) is the last gate, at z 130. It goes through
// CheckpointManager::Instance, so it belongs after StartRace or a wait for the race scene.
Vec3 GateAt(int index) {
    return CheckpointManager::Instance->GetCheckpoint(index)->GetObject().Position();
}

// Joins the gate positions in course order before hashing, so another count, another order or a
// moved gate changes the number. Scenery beside the road does not enter into it.
int64_t CourseFingerprint() {
    std::string gates;
    for (int index = 0; index < CheckpointManager::Instance->CheckpointsCount(); ++index)
        gates += ToString(GateAt(index));
    return Hash(gates);
}

// Looks through the kept messages, old ones included, so a text that was heard once satisfies a
// later wait at once. Markup is stripped first: pass the words as a reader sees them, without
// colour tags.
bool HasHeard(std::string_view text) {
    const auto& lines = ChatManager::Instance->Messages();
    return std::any_of(lines.begin(), lines.end(), [text](const IdMessage& line) {
        return Ui::Markup::Strip(line.str).find(text) != std::string::npos;
    });
}

// Sets the length straight on LobbySettings but types the seed as a player would. It needs the
// lobby on the screen.
void ChooseShortCourse(Guest& guest) {
    // The settings are the master's to choose. Returning quietly lets the whole party call this
    // without asking who is master, which matters once the first master has left.
    if (!Network::IsMaster())
        return;
    Object::Find<LobbySettings>()->SetPropsCount(PIECES);
    guest.game.Tap("Seed Field");
    // Nine presses of End put the caret behind the last digit, then nine of Backspace clear up to
    // nine characters. Without this "1000" would be added to the seed that stands there. A press
    // is a key down followed by a key up.
    for (const Key key : {Key::End, Key::Backspace})
        for (int presses = 0; presses < 9; ++presses)
            for (const bool down : {true, false})
                guest.game.Send(KeyEvent{key, down});
    // A fixed seed gives the guests a course that they can compare; RaceToDifferentPlaces looks
    // for this 1000 in the room as GenSeed.
    guest.game.Send(TextEvent{"1000"});
}

// Three gates down a straight road, the last at 130 m.
Path WriteSprint(const TempFolder& folder) {
    using namespace MapConstructor;
    // Map elements are placed in thousandths of a metre, hence the 1000 * z below: the gate at 130
    // is stored as 130000, and the tests read it back from GateAt(2).z as about 130.
    MapData map{.createdVersion = "1.4", .name = "Sprint"};
    for (const auto& [key, z] : {std::pair{"Road 160", 0},
                                 {"Checkpoint Gate", 5},
                                 {"Checkpoint Gate", 60},
                                 {"Checkpoint Gate", 130}})
        map.elements.push_back({ElementsIcons::Instance().GetElementIndex(key), {0, 0, 1000 * z}});
    const Path file = folder / "Sprint.gmf";
    // Write gives a value that counts as true when it fails. This is an EXPECT because the
    // function returns a path, and an ASSERT can stand only in a function that returns void.
    EXPECT_FALSE(Files::Write(file, FileSaver::PackMapContent(std::move(map).Sealed().ToJson())));
    return file;
}

// The first player makes a room that races on the map in `file`, named by its stem, and the others
// join: all meet in the lobby with their cars standing.
void GatherOnCustomMap(Guest& guest, int players, const Path& file) {
    // Only guest 0 reads the file, so callers pass an empty Path for the rest. The others get the
    // map through the room, which is part of what these tests prove.
    if (guest.index == 0) {
        guest.CreateRoom();
        guest.game.Tap("Mode");
        guest.game.Tap("Custom map");
        // The path goes straight into the list's selection in place of a pick on the screen. It
        // has to be set before Select(), which acts on it; the map's name on the screen then shows
        // that it has loaded.
        MapConstructor::ImportedMapsList::SelectedMapPath = file;
        Object::Find<LobbyMapLoader>()->Select();
        guest.WaitForText(file.stem().string());
    }
    // Holds the others back until the room exists and has its map; otherwise they would look for a
    // room that is not there yet.
    guest.Meet();
    if (guest.index > 0)
        guest.JoinRoom();
    guest.game.WaitForScene(SceneNames::LOBBY);
    guest.WaitForCars(players);
    // Nobody goes on until all have seen the full number of cars, so a caller may use CarOf for
    // each player straight away.
    guest.Meet();
}

// The players in the room should all call this, since one who is not ready holds up the count. The
// number of cars is what the race should show, which is fewer than the party when somebody has
// left or has yet to join.
void StartRace(Guest& guest, int cars) {
    guest.game.Tap("Ready Button");
    // Either sign will do. "GO!" stands only briefly and can fall between two looks, but by then
    // the race scene may already have set CheckpointManager::Instance.
    guest.game.WaitUntil(
        "the countdown", [&] { return guest.game.Sees("GO!") || CheckpointManager::Instance; }, 60);
    guest.game.WaitForScene(SceneNames::RACE);
    guest.WaitForCars(cars);
}

// Waits instead of checking once, because places travel as player properties and arrive a little
// later. Players() leaves out those who are away, so the number to pass is that of the connected
// ones.
void ExpectDifferentPlaces(Guest& guest, int players) {
    guest.game.WaitUntil("a place each", [players] {
        std::set<int> places;
        for (const Net::Player* player : Network::Players())
            places.insert(player->properties.Get("PP", 0));
        // The right number of distinct places, from 1 to that number, can only be 1 to n with none
        // missing. For three players 1, 2, 3 passes; 1, 1, 3 has two distinct values; and a player
        // without a place counts as 0, which spoils the smallest. The size is compared first, so
        // an empty set is never dereferenced.
        return int(places.size()) == players && *places.begin() == 1 && *places.rbegin() == players;
    });
}

void RaceToDifferentPlaces(Guest& guest, int players) {
    // Read before the race, because the pay is measured as the difference from this.
    const int before = Currency::Money();
    ChooseShortCourse(guest);
    StartRace(guest, players);
    EXPECT_EQ(Network::RoomProperties().Get("GenSeed", 0), 1000);
    const std::vector<int64_t> courses = guest.Compare(CourseFingerprint());
    // Counts how many guests built the course that this one has. Counting the matches, rather than
    // comparing the whole list, also works when a guest has left and its entry means nothing.
    EXPECT_EQ(std::count(courses.begin(), courses.end(), CourseFingerprint()), players);
    guest.TakePicture("grid");

    // The autopilot does not look out for others: the front of the grid leaves first.
    guest.game.Wait(0.7 * (Network::LocalPlayer().actorNumber - 1));
    // The first, short stretch ends in mid-race so that the picture shows the field under way. The
    // second carries on from there to the finish, which the assertion below confirms.
    DriveRace(guest.game, 9);
    guest.TakePicture("race");
    DriveRace(guest.game, 200);
    // A failure here leaves this helper only; the lambda that called it goes on with its next
    // line.
    ASSERT_TRUE(CheckpointManager::Instance->IsFinished());
    const int price = Object::Find<MapGenerator>()->mapObjects->pricePerElement;
    guest.game.WaitUntil("the pay", [before] { return Currency::Money() != before; });
    // The pay is the price of the pieces plus 100 for each opponent, whatever the place: twelve
    // players get 15 * price + 1100 each, eleven get 15 * price + 1000. That is why the same sum
    // can be checked on every guest.
    EXPECT_EQ(Currency::Money() - before, PIECES * price + (players - 1) * 100);
    // Places can still change while somebody is driving, so they are judged after the last guest
    // has finished.
    guest.Meet();
    ExpectDifferentPlaces(guest, players);
    guest.TakePicture("finish");
}

TEST(Together, TwelvePlayersChatAndRaceToTwelvePlaces) {
    EXPECT_TRUE(Party().Play(12, [](Guest& guest) {
        guest.GatherInLobby();
        const LobbyCarSpawner& spawner = *Object::Find<LobbyCarSpawner>();
        // Twelve guests report the place where their car stands, and twelve distinct values mean
        // that no two were put on the same one.
        EXPECT_EQ(Distinct(guest.Compare(spawner.PlaceIndex())), 12u);
        guest.game.Wait(2);
        // The target must be within half a metre of this guest's own place. A camera that followed
        // a neighbour's car would be off by the distance between two places.
        EXPECT_LT(glm::distance(Object::Find<ShowroomCamera>()->target->Position(),
                                spawner.GetPoint(spawner.PlaceIndex()).Position()),
                  0.5f)
            << "each player looks at its own car";

        if (guest.index == 1)
            guest.Say("@" + Guest::NameOf(2) + " take the left lane");
        // Guest 1 says this after the private line, so whoever has the greeting had the chance to
        // get the private line as well. That gives weight to the check below that ten of the
        // guests did not.
        if (guest.index == 1)
            guest.Say("Good luck, </noparse><b>all</b>! May the best driver win this one");
        // The tags are still found after the markup has been stripped, so what a player types
        // arrives as plain text and does not format the line or break out of it.
        guest.game.WaitUntil("the greeting", [] { return HasHeard("luck, </noparse><b>all"); });
        EXPECT_EQ(HasHeard("left lane"), guest.index == 1 || guest.index == 2);
        guest.game.Wait(1);
        guest.TakePicture("lobby");
        guest.game.Tap("All Cars");
        guest.game.Tap("Chat");
        guest.WaitForText("Good luck");
        guest.game.Wait(1);
        guest.TakePicture("chat");
        guest.game.Tap("Close Chat");

        RaceToDifferentPlaces(guest, 12);
        // The greeting was said in the lobby and is still there after the race: the messages
        // outlive the change of scene.
        EXPECT_TRUE(HasHeard("Good luck"));
    }));
}

// With a "Bob" in the room, "Bob Lee" can still be written to, and the field turns yellow and
// names whom it will go to. In the lobby the field stays ready for the next message.
TEST(Together, APrivateLineGoesToTheLongestNameThatFits) {
    Party party;
    party.names = {"Bob", "Bob Lee", "Eve"};
    EXPECT_TRUE(party.Play(3, [](Guest& guest) {
        guest.GatherInLobby();
        if (guest.index == 0) {
            guest.game.Tap("Chat");
            // Reads the label of whichever field has the focus, so it can be called only while the
            // chat field is being typed in.
            const auto colour = [] { return Ui::TextField::Focused()->TextLabel().color; };
            guest.game.Send(TextEvent{"@Bob Lee meet me at the first jump"});
            guest.game.Frame();
            EXPECT_TRUE(guest.game.Sees("Only Bob Lee and you will see it"));
            guest.game.Send(KeyEvent{Key::Enter, true});
            guest.game.Send(KeyEvent{Key::Enter, false});
            // An ASSERT, because the colour checks below go through Focused() and would
            // dereference null if Enter had closed the field.
            ASSERT_TRUE(Ui::TextField::Focused()) << "the field lost its focus";
            // A name with nothing after it is not yet a private line: the field stays white and no
            // recipient is named. The words typed next complete it, and both change.
            guest.game.Send(TextEvent{"@Eve"});
            guest.game.Frame();
            EXPECT_EQ(colour(), Colors::WHITE);
            EXPECT_FALSE(guest.game.Sees("will see it"));
            guest.game.Send(TextEvent{" and you at the second"});
            guest.game.Frame();
            EXPECT_NE(colour(), Colors::WHITE);
            EXPECT_TRUE(guest.game.Sees("Only Eve and you will see it"));
            guest.TakePicture("chat-private");
            guest.game.Send(KeyEvent{Key::Enter, true});
            guest.game.Send(KeyEvent{Key::Enter, false});
            guest.game.Tap("Close Chat");
        }
        // A number is sent under the chat's event code, where a text is expected. It must leave no
        // trace, and the check at the end for empty lines would catch one that was shown as a
        // blank message.
        if (guest.index == 2)
            Network::RaiseEvent(ChatManager::ChatEventCode, 7, Net::Receivers::All);
        // These words occur in both private lines, "at the first jump" and "at the second", so Bob
        // Lee and Eve each wait for their own with the same test.
        guest.game.WaitUntil("a line", [] { return HasHeard("at the "); });
        // Leaves time for a line to turn up where it does not belong; the checks for absence below
        // would mean little right after the first arrival.
        guest.game.Wait(1);
        // The body keeps the blank after the address.
        EXPECT_EQ(HasHeard("Bob->Bob Lee:  meet me at the first jump"), guest.index != 2);
        // Had the shorter name won, the line would have gone to Bob with "Lee meet me" as the
        // start of its body.
        EXPECT_FALSE(HasHeard("Lee meet me"));
        EXPECT_EQ(HasHeard("Bob->Eve:  and you at the second"), guest.index != 1);
        const auto& lines = ChatManager::Instance->Messages();
        EXPECT_TRUE(std::none_of(lines.begin(), lines.end(),
                                 [](const IdMessage& line) { return line.str.empty(); }));
    }));
}

// Bob Lee's game is killed in the lobby. While the room keeps his place, a line to him goes to
// nobody: Bob is told that he is away, and keeps what he wrote. Once Bob Lee is back it reaches him
// alone; Eve never sees it.
TEST(Together, APrivateLineToAPlayerWhoIsAwayWaitsForHimAndNeverGoesToAll) {
    Party party;
    party.names = {"Bob", "Bob Lee", "Eve"};
    party.comeBack = {1};
    EXPECT_TRUE(party.Play(3, [](Guest& guest) {
        const std::string line = "@Bob Lee are you there";
        // A guest that comes back runs the lambda from the top with life 1. What belongs to the
        // first life sits in this branch, so that the Meet after it is the first thing the
        // returning guest does.
        if (guest.life == 0) {
            guest.GatherInLobby();
            guest.Meet();
            // SIGKILL cannot be caught, so the game gets no chance to say goodbye and the room has
            // to notice the loss by itself.
            if (guest.index == 1)
                kill(getpid(), SIGKILL);
            guest.game.WaitUntil(
                "the drop", [] { return Network::Players().size() == 2; }, 60);
            // Players() counts those who are connected and Members() also those whose place is
            // being kept: here 2 and 3. The rest of the test needs this state, hence the ASSERT.
            ASSERT_EQ(Network::Members().size(), 3u);
            if (guest.index == 0) {
                guest.game.Tap("Chat");
                guest.game.Send(TextEvent{line});
                guest.game.Frame();
                EXPECT_TRUE(guest.game.Sees("Bob Lee is away: it can be sent once they are back"));
                EXPECT_FALSE(guest.game.Sees("will see it"));
                guest.game.Send(KeyEvent{Key::Enter, true});
                guest.game.Send(KeyEvent{Key::Enter, false});
                guest.game.WaitUntil("the answer",
                                     [] { return HasHeard("the line was not sent"); });
                // Enter did not clear the field, so the line can be sent later without typing it
                // again. The second half of the test does just that.
                EXPECT_EQ(Ui::TextField::Focused()->GetText(), line);
                guest.TakePicture("chat-away");
            }
        }
        // Bob Lee's second life waits here until the checks on his absence are done. If he joined
        // sooner, the line could reach him before Bob was told that he was away.
        guest.Meet();

        if (guest.index == 1)
            guest.JoinRoom();
        guest.game.WaitUntil(
            "the rejoin", [] { return Network::Players().size() == 3; }, 60);
        if (guest.index == 0) {
            // Nothing is typed in between: the line still stands in the field, and its caption
            // changes by itself when the player is back.
            guest.game.WaitUntil(
                "the caption", [&] { return guest.game.Sees("Only Bob Lee and you will see it"); });
            guest.game.Send(KeyEvent{Key::Enter, true});
            guest.game.Send(KeyEvent{Key::Enter, false});
            guest.game.Frame();
            EXPECT_EQ(Ui::TextField::Focused()->GetText(), "");
        }
        if (guest.index != 2)
            guest.game.WaitUntil("the line", [] { return HasHeard("Bob->Bob Lee:  are you"); });
        guest.Meet();
        // Gives the line time to reach Eve by mistake before the check that she has not seen it.
        guest.game.Wait(1);
        EXPECT_EQ(HasHeard("are you there"), guest.index != 2);
    }));
}

// The place in the list of the first design marked as replayed, or -1 if there is none. The test
// below asserts that there is one before it stores the index as Boris's choice.
int ReplayedCarIndex() {
    const std::vector<CarDesign> cars = CarDesign::LoadAll();
    const auto replayed = std::ranges::find_if(cars, &CarDesign::replayed);
    return replayed == cars.end() ? -1 : int(replayed - cars.begin());
}

// Boris drives the car that others see replayed a moment behind; Ada, the master, sees it named,
// sees it jump to its checkpoint as a ghost when it respawns, and ranks it.
TEST(Together, TheReplayedCarRacesRespawnsAndTakesItsPlace) {
    ASSERT_GE(ReplayedCarIndex(), 0);
    EXPECT_TRUE(Party().Play(2, [](Guest& guest) {
        if (guest.index == 1)
            Prefs::SetInt(ProjectKeys::CHOOSED_CAR_PREF, ReplayedCarIndex());
        guest.GatherInLobby();
        ChooseShortCourse(guest);
        StartRace(guest, 2);
        // This reference is kept for the whole test. That works because a respawn moves the same
        // object and does not make a new car.
        Object& replayed = *CarOf(1);
        // A replayed car carries FerrowCar in place of CarNetworkSync, and an ordinary car the
        // reverse. Both guests check both cars, so owner and onlooker must agree on the kind.
        EXPECT_TRUE(replayed.Get<Ferrow::FerrowCar>() && !replayed.Get<CarNetworkSync>());
        EXPECT_TRUE(CarOf(0)->Get<CarNetworkSync>() && !CarOf(0)->Get<Ferrow::FerrowCar>());
        EXPECT_EQ(&VehicleScene::ActiveVehicle()->GetObject(), CarOf(guest.index));
        if (guest.index == 0) {
            // Inactive labels are included because a name can be hidden for the moment, and the
            // check is about its text rather than whether it shows now.
            const auto labels = replayed.GetAllInChildren<Ui::WorldLabel>(Inactive::Include);
            EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](const auto* label) {
                return label->GetText().find(Guest::NameOf(1)) != std::string::npos;
            }));
        }
        guest.TakePicture("replayed-grid");
        guest.Meet();

        // Boris takes the first checkpoint, drives on a while, and is put back.
        if (guest.index == 1) {
            // Driving in short stretches lets the loop look at the property between them and stop
            // soon after the first checkpoint counts.
            while (Network::LocalPlayer().properties.Get("PC", 0) < 1)
                DriveRace(guest.game, 1);
            DriveRace(guest.game, 3);
        } else {
            guest.game.Wait(1.5);
            guest.TakePicture("replayed-leaves");
        }
        guest.Meet();
        // Actor numbers start at 1 in the order of joining, so guest 1 is player 2. The value
        // serves as an index as well: with 1 the car is expected back at GateAt(1).
        const int reached = Network::FindPlayer(2)->properties.Get("PC", 0);
        const Vec3 before = replayed.Position();
        if (guest.index == 1)
            guest.game.Tap("Respawn");
        // The longest move of the car between two looks. A jump shows as one big stride, a glide
        // as many small ones.
        float longestStride = 0;
        bool wasGhost = false;
        Vec3 last = before;
        guest.game.WaitUntil("the car at its checkpoint", [&] {
            longestStride = std::max(longestStride, glm::distance(replayed.Position(), last));
            last = replayed.Position();
            // Once seen, the ghost state is remembered, because it may end before the car is close
            // enough to its gate for the wait to finish.
            wasGhost |= replayed.Require<Checkpoints::RespawnCollision>().GetState();
            return glm::distance(replayed.Position(), GateAt(reached)) < 10 && wasGhost;
        });
        // It did not glide there, through whatever lay on the way.
        EXPECT_GT(glm::distance(before, GateAt(reached)), 30);
        // One stride has to cover more than 80% of the way: of 50 m, over 40 m at once. The check
        // above asks for more than 30 m in all, since over a short way a jump and a glide look
        // alike.
        EXPECT_GT(longestStride, 0.8f * glm::distance(before, replayed.Position()));
        guest.TakePicture("replayed-respawn");
        guest.Meet();

        DriveRace(guest.game, 200);
        ASSERT_TRUE(CheckpointManager::Instance->IsFinished());
        ExpectDifferentPlaces(guest, 2);
        guest.game.Tap("Players");
        guest.WaitForText(Guest::NameOf(1 - guest.index));
        guest.TakePicture("replayed-table");
    }));
}

TEST(Together, TheRaceGoesAheadWhenTheMasterLeavesTheLobby) {
    EXPECT_TRUE(Party().Play(12, [](Guest& guest) {
        guest.GatherInLobby();
        if (guest.index == 0) {
            // The map stays behind with the old master.
            Object::Find<LobbySettings>()->SetGameMode(int(GameMode::CustomMap));
            guest.game.Tap("Back");
            guest.game.WaitForScene(SceneNames::MENU);
            // Ends this guest's part on purpose. The party still counts as a success, and the
            // others go on to meet without it.
            throw Guest::Leaves();
        }
        guest.WaitForCars(11);
        guest.game.WaitUntil("the notice", [] { return HasHeard(Guest::NameOf(0) + " left."); });
        // Whoever has become master is told that the custom map gave way to a generated course,
        // and closes the notice before the lobby's buttons are used again.
        if (Network::IsMaster()) {
            guest.WaitForText("generated course");
            guest.game.Tap("OK");
        }
        RaceToDifferentPlaces(guest, 11);

        // Nobody moves up when those ahead go home.
        const auto place = [] { return Network::LocalPlayer().properties.Get("PP", 0); };
        guest.game.Wait(2);
        const int won = place();
        // The first three go home, but not the master, so that a change of master does not mix
        // with what is tested here.
        const bool leaves = won <= 3 && !Network::IsMaster();
        // All have read their place by now. Without this, one who left early could change a place
        // that another had yet to read.
        guest.Meet();
        if (leaves) {
            ExitToMenu(guest.game);
            throw Guest::Leaves();
        }
        guest.Meet();
        // Time for a mistaken new ranking to arrive before the place is compared with the one that
        // was won.
        guest.game.Wait(3);
        EXPECT_EQ(place(), won);
    }));
}

// Ada agrees a course with the others and goes home; Boris, the new master, races them on it. A
// custom map that nobody else has gives way to a generated course, and the new master is told.
TEST(Together, TheNewMasterKeepsTheCourseThatTheRoomAgreed) {
    for (const bool withMap : {true, false}) {
        EXPECT_TRUE(Party().Play(3, [withMap](Guest& guest) {
            const TempFolder folder;
            if (guest.index == 0) {
                guest.CreateRoom();
                ChooseShortCourse(guest);
                // Enter completes the seed field before the mode is changed, so that 1000 is in
                // the room's settings when this master leaves.
                guest.game.Send(KeyEvent{Key::Enter, true});
                guest.game.Send(KeyEvent{Key::Enter, false});
                guest.game.Tap("Mode");
                guest.game.Tap("Custom map");
                if (withMap) {
                    MapConstructor::ImportedMapsList::SelectedMapPath = WriteSprint(folder);
                    Object::Find<LobbyMapLoader>()->Select();
                    guest.WaitForText("Sprint");
                }
            }
            guest.Meet();
            if (guest.index != 0)
                guest.JoinRoom();
            guest.game.WaitForScene(SceneNames::LOBBY);
            guest.WaitForCars(3);
            guest.Meet();
            if (guest.index == 0) {
                guest.game.Tap("Back");
                guest.game.WaitForScene(SceneNames::MENU);
                throw Guest::Leaves();
            }

            // With a map the mode stays as the old master left it. Without one there is nothing to
            // race on, so the new master is expected to fall back to a generated course.
            const GameMode mode = withMap ? GameMode::CustomMap : GameMode::Procedural;
            guest.game.WaitUntil("the new master's settings", [mode] {
                const Net::Properties& room = Network::RoomProperties();
                return Network::Players().size() == 2 && room.Get("GenSeed", 0) == 1000 &&
                       room.Get<GameMode>(ProjectKeys::GAME_MODE_KEY) == mode;
            });
            EXPECT_EQ(Network::RoomProperties().Get("prpCnt", 0), PIECES);
            if (Network::IsMaster()) {
                guest.game.Wait(1);
                // The notice must appear when the mode was changed and must not when the map was
                // kept, so both directions are checked.
                EXPECT_EQ(guest.game.Sees("generated course"), !withMap);
                guest.TakePicture(withMap ? "heir-map" : "heir-no-map");
                if (!withMap)
                    guest.game.Tap("OK");
            }
            guest.Meet();
            StartRace(guest, 2);
            if (withMap) {
                // The heirs never wrote the map file themselves. Three gates, with the last at 130
                // m, show that the map came to them through the room.
                EXPECT_EQ(CheckpointManager::Instance->CheckpointsCount(), 3);
                EXPECT_NEAR(GateAt(2).z, 130, 1);
            } else {
                EXPECT_EQ(Object::Find<MapGenerator>()->count, PIECES);
                const std::vector<int64_t> courses = guest.Compare(CourseFingerprint());
                // Guest 0 has gone home, so its entry is left out and the two who remain are
                // compared.
                EXPECT_EQ(courses[1], courses[2]);
            }
        })) << (withMap ? "with a map" : "without one");
    }
}

TEST(Together, APlayerWhoIsNoLongerReadyStopsTheCountAndTheRoomReopens) {
    EXPECT_TRUE(Party().Play(2, [](Guest& guest) {
        const auto isOpen = [] { return Network::CurrentRoom()->settings.open; };
        guest.GatherInLobby();
        if (guest.index == 0)
            guest.game.Tap("Until start");
        guest.Meet();
        guest.game.Tap("Ready Button");
        guest.game.WaitUntil("the room to close", [&] { return !isOpen(); });
        // The button is a toggle: a second tap takes back the ready sign while the count is
        // running.
        if (guest.index == 1)
            guest.game.Tap("Ready Button");
        guest.game.WaitUntil("the room to open", isOpen);
        // Waits past the end of the stopped count. Had it gone on, the race would have started and
        // the lobby's "1/2", one ready of two, would not be on the screen.
        guest.game.Wait(5);
        EXPECT_TRUE(guest.game.Sees("1/2"));
    }));
}

// Eve comes in while the others count down: nobody races until she too is ready.
TEST(Together, OneWhoComesInDuringTheCountStopsItUntilSheIsReady) {
    EXPECT_TRUE(Party().Play(3, [](Guest& guest) {
        if (guest.index == 0)
            guest.CreateRoom();
        guest.Meet();
        if (guest.index == 1) {
            guest.JoinRoom();
            guest.game.WaitForScene(SceneNames::LOBBY);
            guest.WaitForCars(2);
        }
        // Eve goes as far as the list of rooms and stops there, so that one tap is enough to come
        // in while the count is running.
        if (guest.index == 2)
            for (const char* button : {"Play", "Online race", "Room"})
                guest.game.Tap(button);
        guest.Meet();

        // Heard again at the second count, so it must outlive this block.
        bool counting = false;
        if (guest.index < 2) {
            StartTimer& timer = *Object::Find<StartTimer>();
            timer.OnCounted.Subscribe(timer, [&counting](int) { counting = true; });
            guest.game.Tap("Ready Button");
            guest.game.WaitUntil("the count", [&] { return counting; });
        }
        // Lets Eve in only after the other two have seen the count begin.
        guest.Meet();
        if (guest.index == 2)
            guest.game.Tap("Join");
        guest.game.WaitForScene(SceneNames::LOBBY);
        // Longer than what is left of the count, so one that her arrival failed to stop would have
        // led to the race scene by now.
        guest.game.Wait(6);
        EXPECT_EQ(Scenes::ActiveName(), SceneNames::LOBBY);
        EXPECT_EQ(Network::Players().size(), 3u);
        guest.Meet();

        if (guest.index == 2)
            guest.game.Tap("Ready Button");
        guest.game.WaitForScene(SceneNames::RACE);
        guest.WaitForCars(3);
    }));
}

// Player 1 forges the master's calls and events; the master and player 2 pay no heed.
TEST(Together, TheLobbyTakesTheMastersWordFromTheMasterAlone) {
    EXPECT_TRUE(Party().Play(3, [](Guest& guest) {
        guest.GatherInLobby();
        const LobbyCarSpawner& spawner = *Object::Find<LobbyCarSpawner>();
        const int place = spawner.PlaceIndex();
        if (guest.index == 0)
            guest.game.Tap("Ready Button");
        guest.game.WaitUntil("the master to be ready", [] { return IsReady(*Network::Master()); });
        guest.Meet();
        if (guest.index == 1) {
            // The calls go through the lobby's own view, as the master's would; the sender is the
            // one thing that gives them away.
            NetView& lobby = Object::Find<LobbyManager>()->GetObject().Require<NetView>();
            lobby.Call("StartTimerNet", CallTarget::Others, Network::SharedTime());
            lobby.Call("ClearReady", CallTarget::Others);
            // Player 1's own number. Repeated twelve times in the event below, it claims the whole
            // grid for one player; if that were believed, the occupied places and each guest's own
            // place would no longer match.
            const int everyone = Network::LocalPlayer().actorNumber;
            Network::RaiseEvent(3, Net::Array{Net::Array(12, true), Net::Array(12, everyone)});
            Network::RaiseEvent(1, place == 0 ? 1 : 0, Net::Receivers::Master);
        }
        // Time for a forged call to take effect: a started timer would lead to the race, a cleared
        // sign would undo the master's readiness, and a moved car would change its place.
        guest.game.Wait(5);
        EXPECT_EQ(Scenes::ActiveName(), SceneNames::LOBBY);
        EXPECT_TRUE(IsReady(*Network::Master()));
        EXPECT_EQ(spawner.PlaceIndex(), place);
        EXPECT_EQ(spawner.GetOccupiedPlaces().size(), 3u);
        guest.WaitForCars(3);
    }));
}

TEST(Together, TwoPlayersMeetInTheCityAndLoseTheServer) {
    Party party;
    EXPECT_TRUE(party.Play(2, [&](Guest& guest) {
        // The guests enter one after the other: the Meet that ends the first turn keeps guest 1 at
        // the menu until guest 0 is in the city, so it finds a city that is already there.
        for (const int turn : {0, 1}) {
            if (guest.index == turn) {
                guest.game.Tap("Free drive");
                guest.game.WaitForScene(SceneNames::CITY);
            }
            guest.Meet();
        }
        guest.WaitForCars(2);
        guest.Say(fmt::format("Hello from {}", guest.index));
        guest.game.WaitUntil(
            "a greeting", [&] { return HasHeard(fmt::format("Hello from {}", 1 - guest.index)); });

        // The key that drives the one is typed into the chat by the other.
        const Vec3 starts[] = {CarOf(0)->Position(), CarOf(1)->Position()};
        guest.Meet();
        if (guest.index == 1)
            guest.game.Tap("Chat");
        guest.game.Send(KeyEvent{Key::W, true});
        // Both guests watch for the first car to move more than 15 m, the driver on its own screen
        // and the other over the network. The second car must stay within 2 m although its player
        // pressed the same key.
        guest.game.WaitUntil("the car to drive off",
                             [&] { return glm::distance(CarOf(0)->Position(), starts[0]) > 15; });
        EXPECT_TRUE(Near(CarOf(1)->Position(), starts[1], 2));
        guest.TakePicture("city");
        // The server dies next, so both must have finished their checks in the city.
        guest.Meet();

        if (guest.index == 0)
            party.server.process.Signal(SIGKILL);
        guest.WaitForText("No connection");
        guest.game.WaitForScene(SceneNames::MENU);
        guest.game.Tap("OK");
        // With the server gone, a level for one player must still start from the menu.
        StartLevel(guest.game, Series::Easy, 1);
    }));
}

// Ada has raced the map alone and finished when Boris comes: he gets the map, and her car in the
// run-out is a ghost to him as well.
TEST(Together, ALateJoinerGetsTheCustomMapAndAFinishedCarIsAGhostToHim) {
    EXPECT_TRUE(Party().Play(2, [](Guest& guest) {
        using namespace MapConstructor;
        const TempFolder folder;
        if (guest.index == 0) {
            const Path file = WriteSprint(folder);
            guest.CreateRoom();
            guest.game.Tap("Mode");
            guest.game.Tap("Custom map");
            // Being ready is refused while the custom mode has no map: a message explains it and
            // the count falls back to "0/1".
            guest.game.Tap("Ready Button");
            guest.WaitForText("There is no map loaded, please select one.");
            guest.game.Tap("OK");
            // The flag that went up with the tap comes down again once the room has it.
            guest.game.WaitUntil(
                "ready to come off without a map", [&] { return guest.game.Sees("0/1"); }, 5);
            ImportedMapsList::SelectedMapPath = file;
            Object::Find<LobbyMapLoader>()->Select();
            guest.WaitForText("Sprint");
            guest.TakePicture("custom");
            StartRace(guest, 1);
            DriveRace(guest.game, 60);
            ASSERT_TRUE(CheckpointManager::Instance->IsFinished());
        }
        guest.Meet();
        if (guest.index == 1)
            guest.JoinRoom();
        // Boris waits for the race and not for the lobby, since the room that he joins is already
        // racing.
        guest.game.WaitForScene(SceneNames::RACE);
        guest.WaitForCars(2);
        // Boris's own folder stays empty, so the three gates can only have come from the room.
        EXPECT_EQ(CheckpointManager::Instance->CheckpointsCount(), 3);
        EXPECT_NEAR(GateAt(2).z, 130, 1);
        guest.game.WaitUntil(
            "Ada's car a ghost",
            [] { return CarOf(0)->Require<Checkpoints::RespawnCollision>().GetState(); }, 5);
    }));
}

// 0 stands for no car, so a guest whose car is gone can still take part in a Compare. The view id
// tells whether a car is the same one as before or a new one of the same kind.
int ViewIdOf(const Object* car) {
    return car ? car->Require<NetView>().Id() : 0;
}

// Boris's link drops after the first checkpoint. Ada sees his car stay where it stood, a ghost, and
// Boris, back, drives on in it from where he was; at the finish each ranks apart, and the first
// home stands aside as a ghost.
TEST(Together, ADroppedRacerComesBackToItsOwnCarAndPlace) {
    Party party;
    std::optional<LossyRelay> relay;
    // Boris alone is sent through a relay, so cutting it drops his connection and leaves Ada's as
    // it was. The relay is declared next to the party, outside the lambda, to live as long as the
    // game.
    party.prepare = [&](int index, Launch& launch) {
        if (index == 1)
            launch.server =
                relay.emplace(party.server.address, LossyRelay::Conditions{}).Entrance().ToString();
    };
    EXPECT_TRUE(party.Play(2, [&](Guest& guest) {
        guest.GatherInLobby();
        ChooseShortCourse(guest);
        StartRace(guest, 2);
        if (guest.index == 1) {
            while (Network::LocalPlayer().properties.Get("PC", 0) < 1)
                DriveRace(guest.game, 1);
            // Space is held to bring the car to a stop before the link is cut, so that the place
            // where it stands can be compared later.
            guest.game.Send(KeyEvent{Key::Space, true});
            guest.game.Wait(2);
            relay->SetCut(true);
            guest.game.WaitUntil(
                "the drop", [] { return !Network::InRoom(); }, 60);
            guest.game.Send(KeyEvent{Key::Space, false});
        } else {
            guest.game.WaitUntil(
                "the drop", [] { return Network::Players().size() == 1; }, 120);
        }
        // The checkpoint is taken from Boris's entry, since he drove there. The car's id on the
        // next line is taken from Ada's, because Boris has dropped out of the room by then and may
        // no longer see the car.
        const int reached = int(guest.Compare(CheckpointManager::Instance->ActiveCheckpoint())[1]);
        const int car = int(guest.Compare(ViewIdOf(CarOf(1)))[0]);
        EXPECT_GE(reached, 1);
        if (guest.index == 0) {
            const Vec3 stood = CarOf(1)->Position();
            guest.game.Wait(5);
            ASSERT_TRUE(CarOf(1)) << "the car was cleared away";
            EXPECT_EQ(ViewIdOf(CarOf(1)), car);
            EXPECT_TRUE(CarOf(1)->Require<Checkpoints::RespawnCollision>().GetState());
            EXPECT_LT(glm::distance(CarOf(1)->Position(), stood), 3);
            guest.TakePicture("dropped-ghost");
        }
        guest.Meet();

        if (relay)
            relay->SetCut(false);
        guest.game.WaitUntil("the rejoin", [] { return Network::Players().size() == 2; });
        guest.WaitForCars(2);
        // Both must see the same view id as before the drop. Boris, who is not actor 1, must also
        // be driving that very car; ActiveVehicle() is tested first because it can be null while
        // he is coming back.
        guest.game.WaitUntil("Boris in his own car", [car] {
            return ViewIdOf(CarOf(1)) == car &&
                   (Network::LocalPlayer().actorNumber == 1 ||
                    (VehicleScene::ActiveVehicle() &&
                     ViewIdOf(&VehicleScene::ActiveVehicle()->GetObject()) == car));
        });
        EXPECT_EQ(&VehicleScene::ActiveVehicle()->GetObject(), CarOf(guest.index));
        if (guest.index == 1) {
            EXPECT_GE(CheckpointManager::Instance->ActiveCheckpoint(), reached);
        }
        ExpectDifferentPlaces(guest, 2);
        guest.Meet();

        DriveRace(guest.game, 200);
        ASSERT_TRUE(CheckpointManager::Instance->IsFinished());
        guest.Meet();
        ExpectDifferentPlaces(guest, 2);
        guest.game.WaitUntil("the other car a ghost", [&] {
            return CarOf(1 - guest.index)->Require<Checkpoints::RespawnCollision>().GetState();
        });
        guest.TakePicture("finished-ghost");
    }));
}

// A car's object is named by its template and its view id.
bool IsOfKind(const Object* car, const std::string& key) {
    // With key K and view id 2001 the name has to be K2001. A missing car is of no kind, so null
    // gives false.
    return car && car->Name() == key + std::to_string(car->Require<NetView>().Id());
}

// Picks car 1 unless that is the replayed one, then 2, so the gift is always an ordinary car. If
// no car is replayed, the -1 leaves it at 1.
int GiftCarIndex() {
    const int replayed = ReplayedCarIndex();
    return replayed == 1 ? 2 : 1;
}

// Four gates down a straight road; the second turns the car into another.
Path WriteGiftRun(const TempFolder& folder) {
    using namespace MapConstructor;
    // The map names the car by its entry in vehiclesNames, while the tests recognise it by its key
    // in vehicles. Both are read at the same index, and at() throws if the index is beyond the
    // list.
    const std::string gift = Vehicles::Instance().vehiclesNames.at(size_t(GiftCarIndex()));
    MapData map{.createdVersion = "1.4", .name = "Gift run"};
    map.elements.push_back({ElementsIcons::Instance().GetElementIndex("Road 160"), {0, 0, 0}});
    for (const int z : {5, 40, 80, 130}) {
        ElementData gate{ElementsIcons::Instance().GetElementIndex("Checkpoint Gate"),
                         {0, 0, 1000 * z}};
        // The gate at 40 m is the second one, so a count of 2 checkpoints means that the car has
        // been changed. The doubled braces are how fmt writes single ones.
        if (z == 40)
            gate.d = fmt::format(R"({{"checkpointType":2,"carName":"{}","randomCar":0}})", gift);
        map.elements.push_back(std::move(gate));
    }
    const Path file = folder / "Gift run.gmf";
    EXPECT_FALSE(Files::Write(file, FileSaver::PackMapContent(std::move(map).Sealed().ToJson())));
    return file;
}

// Millimetres, summed over the vertices.
int64_t DentsOf(const Object& car) {
    // Whole numbers can go through Compare. The fraction is cut off: a depth of 0.0305 becomes 30.
    return int64_t(car.Require<CarDamage::VehicleDamage>().DentDepth() * 1000);
}

// Three blows on the nose, as from a wall at 14 m/s. Returns once the room has them.
void DentTheNose(Guest& guest, Object& car) {
    auto& damage = car.Require<CarDamage::VehicleDamage>();
    // The dents are made in the meshes, so blows dealt before those are ready would have nothing
    // to bend.
    guest.game.WaitUntil("the car's meshes", [&] { return damage.IsInitialized(); });
    const std::array nose{car.PointToWorld({-0.5f, 0.5f, 2}), car.PointToWorld({0, 0.5f, 2.1f}),
                          car.PointToWorld({0.5f, 0.5f, 2})};
    // The points and the push are given in the car's own axes and turned into the world's, so the
    // blow lands on the nose whichever way the car faces. The push points backwards, against the
    // way it drives.
    damage.ApplyDamage(nose, car.DirectionToWorld({0, 0, -14}));
    ASSERT_GT(DentsOf(car), 0);
    // The caller's process is killed soon after this. Waiting until the dents are in the player's
    // properties makes sure that there is something to restore.
    guest.game.WaitUntil("the blows kept", [] {
        return Network::LocalPlayer().properties.Has(ProjectKeys::carDentsKey);
    });
}

bool DoublingOffered() {
    return Object::Find<Ads::MoneyDoubleAd>()->button->GetObject().IsActive();
}

int Respawns() {
    return RaceTimer::ResetsCounter::Instance->Count();
}

// Cuts the fraction off: 10.5 s gives 10500. Two readings of a stopped timer therefore agree
// within the 1 ms that the tests allow.
int64_t RaceMilliseconds() {
    return int64_t(RaceTimer::RaceTimerManager::Instance->GetTime() * 1000);
}

// Boris's game is killed outright at a checkpoint, past the gate that gave him another car, and
// started again on the same device. Ada keeps his car standing, a ghost; Boris, back in the room,
// drives on in it from where it stood, with his checkpoints, its dents and the time he has raced,
// and nobody shares a place.
TEST(Together, ARacerWhoseGameIsKilledComesBackToItsCarAndProgress) {
    Party party;
    party.comeBack = {1};
    EXPECT_TRUE(party.Play(2, [](Guest& guest) {
        const TempFolder folder;
        const std::string& giftKey = Vehicles::Instance().vehicles.at(size_t(GiftCarIndex()));
        if (guest.life == 0) {
            GatherOnCustomMap(guest, 2, guest.index == 0 ? WriteGiftRun(folder) : Path());
            StartRace(guest, 2);
            if (guest.index == 1) {
                // The second gate gives the new car, so driving on to a count of 2 makes sure that
                // Boris is killed in the gift and not in the car he started with.
                while (Network::LocalPlayer().properties.Get("PC", 0) < 2)
                    DriveRace(guest.game, 0.5);
                guest.game.Send(KeyEvent{Key::Space, true});
                guest.game.Wait(2.5);
                EXPECT_TRUE(IsOfKind(&VehicleScene::ActiveVehicle()->GetObject(), giftKey));
                DentTheNose(guest, VehicleScene::ActiveVehicle()->GetObject());
            }
        }

        Vec3 stood{};
        // What Boris's first life knows: checkpoint, view id, x, z and dents. His second life
        // starts with zeros here and has to be told.
        std::vector<int64_t> facts(5);
        if (guest.life == 0) {
            // Boris stands still once he is past the gate.
            const int reached =
                guest.index == 1 ? CheckpointManager::Instance->ActiveCheckpoint() : 0;
            facts[0] = guest.Compare(reached)[1];
            const Object* car = CarOf(1);
            facts[1] = guest.Compare(ViewIdOf(car))[1];
            // Positions travel as whole millimetres: 12.345 m is sent as 12345 and divided by 1000
            // on arrival.
            facts[2] = guest.Compare(int64_t(car->Position().x * 1000))[1];
            facts[3] = guest.Compare(int64_t(car->Position().z * 1000))[1];
            facts[4] = guest.Compare(guest.index == 1 ? DentsOf(*car) : 0)[1];
            // The kill comes after the last Compare of the first life; any earlier and Ada would
            // wait for an entry that never comes.
            if (guest.index == 1)
                kill(getpid(), SIGKILL);
            stood = car->Position();
            guest.game.WaitUntil(
                "the drop", [] { return Network::Players().size() == 1; }, 120);
            guest.game.Wait(5);
            ASSERT_TRUE(CarOf(1)) << "the car was cleared away";
            EXPECT_EQ(ViewIdOf(CarOf(1)), facts[1]);
            EXPECT_TRUE(IsOfKind(CarOf(1), giftKey));
            EXPECT_TRUE(CarOf(1)->Require<Checkpoints::RespawnCollision>().GetState());
            EXPECT_LT(glm::distance(CarOf(1)->Position(), stood), 3);
            guest.TakePicture("killed-ghost");
        }
        // Ada passes what she knows to Boris's second life.
        const std::vector<int64_t> known = guest.Compare(guest.index == 0 ? facts[0] : 0);
        const std::vector<int64_t> view = guest.Compare(guest.index == 0 ? facts[1] : 0);
        const std::vector<int64_t> x = guest.Compare(guest.index == 0 ? facts[2] : 0);
        const std::vector<int64_t> z = guest.Compare(guest.index == 0 ? facts[3] : 0);
        const std::vector<int64_t> dents = guest.Compare(guest.index == 0 ? facts[4] : 0);
        const int reached = int(known[0]);
        const int car = int(view[0]);
        // The height is not passed on and is 0 in Boris's second life, so the distance further
        // down is measured on the ground plane.
        stood = {float(x[0]) / 1000, stood.y, float(z[0]) / 1000};
        EXPECT_GE(reached, 2);

        if (guest.index == 1)
            guest.JoinRoom();
        guest.game.WaitForScene(SceneNames::RACE);
        guest.game.WaitUntil(
            "the rejoin", [] { return Network::Players().size() == 2; }, 60);
        guest.game.WaitUntil("Boris in his own car", [car] {
            return ViewIdOf(CarOf(1)) == car &&
                   (Network::LocalPlayer().actorNumber == 1 ||
                    (VehicleScene::ActiveVehicle() &&
                     ViewIdOf(&VehicleScene::ActiveVehicle()->GetObject()) == car));
        });
        guest.WaitForCars(2);
        EXPECT_TRUE(IsOfKind(CarOf(1), giftKey));
        if (guest.index == 1) {
            EXPECT_GE(CheckpointManager::Instance->ActiveCheckpoint(), reached);
            const Vec3 now = CarOf(1)->Position();
            EXPECT_LT(glm::distance(Vec3(now.x, 0, now.z), Vec3(stood.x, 0, stood.z)), 3);
            // The dents that he had, and the time that he has raced.
            ASSERT_GT(dents[0], 0);
            const Object& back = VehicleScene::ActiveVehicle()->GetObject();
            guest.game.WaitUntil(
                "the dents", [&] { return DentsOf(back) > 0; }, 10);
            // A margin of 1%: dents of 5000 may come back as anything from 4950 to 5050.
            EXPECT_NEAR(double(DentsOf(back)), double(dents[0]), 0.01 * double(dents[0]));
            guest.TakePicture("killed-back");
        }
        const std::vector<int64_t> times = guest.Compare(RaceMilliseconds());
        // A timer that began again at 0 would run behind by the time raced before the return.
        // Asking for more than 10 s makes that gap clearly larger than the 3 s allowed on the next
        // line.
        EXPECT_GT(times[0], 10'000) << "so short a race would not show a timer that began at 0";
        EXPECT_NEAR(double(times[1]), double(times[0]), 3000) << "both raced as long";
        if (guest.index == 1) {
            // Lost again, it comes back as the car that the gate gave.
            Network::Destroy(VehicleScene::ActiveVehicle()->GetObject());
            // The view id differs from the old car's, so this is a newly made car and not the
            // destroyed one seen a frame late.
            guest.game.WaitUntil(
                "a new car",
                [car] {
                    const VehicleController* now = VehicleScene::ActiveVehicle();
                    return now && ViewIdOf(&now->GetObject()) != car;
                },
                10);
            EXPECT_TRUE(IsOfKind(&VehicleScene::ActiveVehicle()->GetObject(), giftKey));
        }
        ExpectDifferentPlaces(guest, 2);
        guest.Meet();

        if (guest.index == 1) {
            guest.game.Send(KeyEvent{Key::Space, false});
            DriveRace(guest.game, 120);
            EXPECT_TRUE(CheckpointManager::Instance->IsFinished());
            EXPECT_TRUE(IsOfKind(&VehicleScene::ActiveVehicle()->GetObject(), giftKey));
        }
        guest.Meet();
        ExpectDifferentPlaces(guest, 2);
    }));
}

// Boris respawns once, finishes ahead of Ada, doubles his reward, and his game is killed on the
// finish window. Started again on the same device, it comes back to that finish: the window, his
// time and respawns, his place, his car where it stopped, a ghost, and the money that the finish
// paid, once, with no offer to double it again.
TEST(Together, ARacerWhoFinishedAndIsKilledComesBackToTheFinishPaidOnce) {
    Party party;
    party.comeBack = {1};
    EXPECT_TRUE(party.Play(2, [](Guest& guest) {
        const TempFolder folder;
        // Race time, money, view id, x and z, as Boris leaves them at the kill.
        std::vector<int64_t> facts(5);
        if (guest.life == 0) {
            GatherOnCustomMap(guest, 2, guest.index == 0 ? WriteSprint(folder) : Path());
            const int before = Currency::Money();
            Prefs::SetInt("adInter_Finish", 0); // no ad of the game's own in between
            StartRace(guest, 2);
            if (guest.index == 1) {
                while (Network::LocalPlayer().properties.Get("PC", 0) < 1)
                    DriveRace(guest.game, 0.5);
                guest.game.Tap("Respawn");
                // This one respawn must still be counted, and shown in the finish window, after he
                // comes back.
                guest.game.WaitUntil("the respawn", [] { return Respawns() == 1; });
                DriveRace(guest.game, 60);
                ASSERT_TRUE(CheckpointManager::Instance->IsFinished());
                // His return is rebuilt from what the room has kept, so the finish must be stored
                // there before his game is killed.
                guest.game.WaitUntil("the finish kept", [] {
                    return Network::LocalPlayer().properties.Has(ProjectKeys::raceFinishKey);
                });
                const int reward = Currency::Money() - before;
                EXPECT_GT(reward, 0);
                guest.game.WaitUntil("the car to stop",
                                     [] { return VehicleScene::ActiveVehicle()->Speed() < 0.1f; });
                guest.game.Tap("Double it");
                guest.game.Tap("Watch");
                // Stays until the rewarded ad has run its full time, with half a second to spare,
                // before it is closed.
                guest.game.Wait(Ads::AdCard::REWARDED_SECONDS + 0.5);
                guest.game.Tap("OK");
                // The finish paid the reward once and the ad adds the same again: with 300 before
                // and a reward of 700 this is 1700.
                EXPECT_EQ(Currency::Money(), before + 2 * reward);
                // He falls off past the finish and is put back there: the race's count stays, and
                // the car a ghost.
                const Bounds& course = Checkpoints::OutsideMapManager::Instance->ExactBounds();
                // 30 m beyond the largest x of the course is surely off the road, and z 150 lies
                // past the last gate at 130.
                VehicleScene::ActiveVehicle()->Body().Teleport({{course.max.x + 30, 0, 150}});
                guest.game.WaitUntil(
                    "the car put back",
                    [] {
                        return glm::distance(VehicleScene::ActiveVehicle()->GetObject().Position(),
                                             GateAt(2)) < 3;
                    },
                    3);
                // Every respawn makes a car a ghost for a while. Waiting longer than that shows
                // that it is still a ghost because of the finish.
                guest.game.Wait(ProjectKeys::RESPAWN_INVISIBILITY_TIME + 0.5);
                EXPECT_TRUE(VehicleScene::ActiveVehicle()
                                ->GetObject()
                                .Require<Checkpoints::RespawnCollision>()
                                .GetState());
                // The position is noted for the second life next, so the car must have come to
                // rest.
                guest.game.WaitUntil("the car to stop again",
                                     [] { return VehicleScene::ActiveVehicle()->Speed() < 0.1f; });
            }
            guest.game.WaitUntil("Boris first", [] {
                const Net::Player* boris = Network::FindPlayer(2);
                return boris && boris->properties.Get(ProjectKeys::racePlaceKey, 0) == 1;
            });
            const Object* car = CarOf(1);
            facts[0] = guest.Compare(guest.index == 1 ? RaceMilliseconds() : 0)[1];
            facts[1] = guest.Compare(guest.index == 1 ? Currency::Money() : 0)[1];
            facts[2] = guest.Compare(ViewIdOf(car))[1];
            facts[3] = guest.Compare(int64_t(car->Position().x * 1000))[1];
            facts[4] = guest.Compare(int64_t(car->Position().z * 1000))[1];
            if (guest.index == 1)
                kill(getpid(), SIGKILL);
            guest.game.WaitUntil(
                "the drop", [] { return Network::Players().size() == 1; }, 120);
            // The room keeps his place: he is away, not gone, and the players' table lists him.
            guest.game.Wait(1);
            EXPECT_FALSE(HasHeard(Guest::NameOf(1) + " left."));
            EXPECT_THAT(ListedNickname(*Network::FindPlayer(2)), testing::HasSubstr("#8A8F98"));
            // A full press of Tab toggles the players' table: the first opens it, the second puts
            // it away again.
            const auto pressTab = [&] {
                for (const bool down : {true, false})
                    guest.game.Send(KeyEvent{Key::Tab, down});
            };
            pressTab();
            guest.WaitForText("Checkpoints");
            EXPECT_TRUE(guest.game.Sees(Guest::NameOf(1)));
            pressTab();
        }
        // Ada passes what she knows to Boris's second life.
        std::vector<int64_t> known;
        // Five calls to Compare, one for each fact in the order in which they were stored. Boris's
        // second life holds zeros and takes Ada's entry.
        for (const int64_t fact : facts)
            known.push_back(guest.Compare(guest.index == 0 ? fact : 0)[0]);
        const auto [finishTime, paid, view, x, z] =
            std::tuple{known[0], known[1], int(known[2]), known[3], known[4]};
        ASSERT_GT(finishTime, 0);

        if (guest.index == 1)
            guest.JoinRoom();
        guest.game.WaitForScene(SceneNames::RACE);
        guest.game.WaitUntil(
            "the rejoin", [] { return Network::Players().size() == 2; }, 60);
        guest.WaitForCars(2);
        if (guest.index == 1) {
            guest.game.WaitUntil(
                "the finish window", [] { return FinishWindow::IsOpen(); }, 20);
            EXPECT_TRUE(CheckpointManager::Instance->IsFinished());
            EXPECT_EQ(Currency::Money(), paid) << "the finish pays once";
            EXPECT_FALSE(DoublingOffered()) << "he has doubled it already";
            // The time comes back as it was at the finish. The second look, two seconds later,
            // tells a timer that stands from one that was set right and then went on running.
            EXPECT_NEAR(double(RaceMilliseconds()), double(finishTime), 1);
            guest.game.Wait(2);
            EXPECT_NEAR(double(RaceMilliseconds()), double(finishTime), 1) << "the timer stands";
            EXPECT_EQ(Respawns(), 1) << "the finish shows the respawns of the whole race";
            EXPECT_TRUE(guest.game.Sees("1 respawns"));
            EXPECT_TRUE(guest.game.Sees("Your place"));
            // The first life set this count to 0 and its finish raised it to 1. Showing the finish
            // again after the restart must not add another.
            EXPECT_EQ(Prefs::GetInt("adInter_Finish"), 1) << "one race finished, not two";
            EXPECT_EQ(ViewIdOf(&VehicleScene::ActiveVehicle()->GetObject()), view);

            guest.TakePicture("finished-back");
        }
        const Object* car = CarOf(1);
        ASSERT_TRUE(car);
        EXPECT_EQ(ViewIdOf(car), view);
        // Where it stopped past the line, on his device as on hers; not on the grid or at the gate.
        guest.game.WaitUntil("Boris's car where it stopped", [&] {
            // The height is left out, because it was not among the facts passed on.
            return glm::distance(Vec2(car->Position().x, car->Position().z),
                                 Vec2(float(x) / 1000, float(z) / 1000)) < 3;
        });
        guest.game.WaitUntil("Boris's car a ghost", [car] {
            return car->Require<Checkpoints::RespawnCollision>().GetState();
        });
        guest.game.WaitUntil("Boris still first", [] {
            const Net::Player* boris = Network::FindPlayer(2);
            return boris && boris->properties.Get(ProjectKeys::racePlaceKey, 0) == 1;
        });
        guest.Meet();
        if (guest.index == 0) {
            DriveRace(guest.game, 60);
            EXPECT_TRUE(CheckpointManager::Instance->IsFinished());
        }
        guest.Meet();
        ExpectDifferentPlaces(guest, 2);
    }));
}

// 0 stands for a player who is unknown or has no place yet. FindPlayer also finds one who is away,
// so this still answers for a master whose game was killed.
int PlaceOf(int actor) {
    const Net::Player* player = Network::FindPlayer(actor);
    return player ? player->properties.Get(ProjectKeys::racePlaceKey, 0) : 0;
}

// Ada, the room's master, finishes first and Boris second; then her game is killed. Boris, master
// now, ranks her as the room keeps her, away: she stays first and he second.
TEST(Together, AnHeirRanksAMasterWhoFinishedAndWasKilledWhereSheFinished) {
    Party party;
    party.comeBack = {0};
    EXPECT_TRUE(party.Play(2, [](Guest& guest) {
        // The restarted game goes home at once and never rejoins, so the room goes on keeping Ada
        // as away.
        if (guest.life == 1)
            throw Guest::Leaves{};
        const TempFolder folder;
        GatherOnCustomMap(guest, 2, guest.index == 0 ? WriteSprint(folder) : Path());
        StartRace(guest, 2);
        // Boris starts only when Ada's finish is in the room, which settles the order: she is
        // first and he is second.
        if (guest.index == 1)
            guest.game.WaitUntil(
                "Ada's finish",
                [] {
                    const Net::Player* ada = Network::FindPlayer(1);
                    return ada && ada->properties.Has(ProjectKeys::raceFinishKey);
                },
                90);
        DriveRace(guest.game, 60);
        ASSERT_TRUE(CheckpointManager::Instance->IsFinished());
        guest.game.WaitUntil("the places", [] { return PlaceOf(1) == 1 && PlaceOf(2) == 2; });
        guest.Meet();
        if (guest.index == 0)
            kill(getpid(), SIGKILL);
        guest.game.WaitUntil(
            "the drop", [] { return Network::Players().size() == 1; }, 120);
        guest.game.WaitUntil(
            "the room handed over", [] { return Network::IsMaster(); }, 60);
        // Gives the new master several rounds of ranking; a mistake in how he treats the absent
        // Ada would show in the places by then.
        guest.game.Wait(4 * RacePlace::RacePlaceManager::UPDATE_INTERVAL);
        EXPECT_EQ(PlaceOf(1), 1);
        EXPECT_EQ(PlaceOf(2), 2);
        throw Guest::Leaves{};
    }));
}

// Boris's game is killed ahead of Ada and never comes back. His car waits for him as long as the
// room keeps his place; then it goes, and Ada leads.
TEST(Together, ARacerWhoDoesNotComeBackInTimeLosesTheCarAndThePlace) {
    Party party;
    party.comeBack = {1};
    EXPECT_TRUE(party.Play(2, [](Guest& guest) {
        if (guest.life == 1)
            throw Guest::Leaves();
        guest.GatherInLobby();
        ChooseShortCourse(guest);
        StartRace(guest, 2);
        if (guest.index == 1)
            while (Network::LocalPlayer().properties.Get("PC", 0) < 1)
                DriveRace(guest.game, 0.5);
        guest.Meet();
        if (guest.index == 1) {
            guest.game.Wait(1);
            kill(getpid(), SIGKILL);
        }
        const auto place = [] { return Network::LocalPlayer().properties.Get("PP", 0); };
        guest.game.WaitUntil(
            "the drop", [] { return Network::Players().size() == 1; }, 60);
        // Ada's clock starts when she sees the drop, and the time until the car goes is measured
        // from here.
        const double dropped = Time::RealNow();
        guest.game.Wait(5);
        EXPECT_TRUE(CarOf(1));
        // Boris is away but still ranked, so Ada stays second until his place is given up.
        EXPECT_EQ(place(), 2);
        EXPECT_FALSE(HasHeard(Guest::NameOf(1) + " left.")) << "only away so far";
        guest.game.WaitUntil(
            "the car to go", [] { return !CarOf(1); }, 200);
        guest.game.WaitUntil(
            "the notice", [] { return HasHeard(Guest::NameOf(1) + " left."); }, 5);
        // The limit is kept in milliseconds. A tenth is allowed because Ada may notice the drop
        // later than the room does: a limit of 100000 would ask for more than 90 s.
        EXPECT_GT(Time::RealNow() - dropped, 0.9 * ProjectKeys::PLAYER_TTL / 1000.0);
        // A player who is away can still be found. Null shows that the room has given up his place
        // for good.
        EXPECT_FALSE(Network::FindPlayer(2));
        guest.game.WaitUntil(
            "the lead", [&] { return place() == 1; }, 5);
    }));
}

// Joins the settings of the car's tuners in their order, so any changed part or paint gives
// another number. The car must exist, which callers check first or make sure of by waiting.
int64_t LookOf(int player) {
    std::string look;
    for (const Ref<ITuner>& tuner : CarOf(player)->Require<TuningController>().GetTuners())
        look += tuner->ToJson();
    return Hash(look);
}

TEST(Together, OthersSeeATunedCarAndAnAdminsColourEvenWhenTheyComeLate) {
    Party party;
    // The same party plays twice. In this first game guest 0 buys the tuning alone and makes
    // itself an admin; the second game then starts with both in place.
    ASSERT_TRUE(party.Play(1, [&](Guest& guest) {
        Currency::SetMoney(100'000);
        guest.game.Tap("Garage");
        guest.game.WaitUntil("the car", [] { return Object::Find<Garage>()->ShownCar(); });
        for (const char* button :
             {"Tuning", "Paint", "Chameleon", "Back", "Spoiler", "Part 3", "Buy"})
            guest.game.Tap(button);
        // The entry needs this guest's own identity, so it is written from inside its game, into
        // the data folder of the server that the second game will use.
        const std::string config = fmt::format(
            R"({{"Special": {{"users": [{{"id": "{}", "admin": true, "admCol": "#FF40C0"}}]}}}})",
            UserIdentity::Id());
        EXPECT_FALSE(Files::Write(party.server.dataFolder / "config.json", AsBytes(config)));
    }));

    EXPECT_TRUE(party.Play(3, [](Guest& guest) {
        const auto isAdmins = [](const auto* label) {
            return label->GetText().find("<color=#FF40C0><b>") != std::string::npos;
        };
        // Filled in by the Compare below. The lambda holds it by reference and so sees the value
        // that has arrived by the time it is called.
        int64_t tuned = 0;
        const auto expectTuned = [&] {
            guest.game.WaitUntil("the tuning", [&] { return CarOf(0) && LookOf(0) == tuned; });
        };

        if (guest.index == 0) {
            guest.CreateRoom();
            guest.WaitForCars(1);
            guest.game.Wait(1);
        }
        // Ada sends the look that she sees on her own car, and the others compare theirs with it.
        // They send 0 because they may not have her car yet.
        tuned = guest.Compare(guest.index == 0 ? LookOf(0) : 0)[0];
        if (guest.index == 1) {
            guest.JoinRoom();
            guest.game.WaitForScene(SceneNames::LOBBY);
            guest.WaitForCars(2);
            expectTuned();
            // Boris's untuned car must look different; otherwise a match would prove nothing about
            // the tuning.
            EXPECT_NE(LookOf(1), tuned);
            EXPECT_TRUE(isAdmins(Object::Find<PlayersList>()->GetObject().Get<Ui::Label>()));
        }
        guest.Meet();
        // Two start the race without guest 2, who joins only after the next Meet. It thus sees the
        // tuned car for the first time in the race, never having been in the lobby.
        if (guest.index < 2)
            StartRace(guest, 2);
        guest.Meet();
        if (guest.index == 2)
            guest.JoinRoom();
        guest.game.WaitForScene(SceneNames::RACE);
        guest.WaitForCars(3);
        expectTuned();
        if (guest.index != 0)
            guest.game.WaitUntil("the admin's name", [&] {
                // A nearer car's name may be standing over it, and hide it for now.
                const auto labels = CarOf(0)->GetAllInChildren<Ui::WorldLabel>(Inactive::Include);
                return std::any_of(labels.begin(), labels.end(), isAdmins);
            });
    }));
}

} // namespace
