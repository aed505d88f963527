/*
 * Holds races played alone, by the pause panel or by a message, and checks that nothing moves
 * meanwhile and that the race goes on from the same state. These tests bring the car to speed,
 * take readings, let seconds of game time pass and compare. Up stays pressed throughout, so a car
 * that stands still was stopped by the hold and not by a lack of throttle. The fading of the touch
 * controls, an online drive where time must run on, and quitting with the settings kept follow,
 * the last two on fixtures of their own.
 */
#include "App/Interface/Popup.h"
#include "App/ProjectKeys.h"
#include "App/SceneNames.h"
#include "Engine/Assets/Strings.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Scene/Time.h"
#include "Engine/Ui/Queries.h"
#include "Map/Elements/ElementsIcons.h"
#include "Map/File/FileSaver.h"
#include "Platform/Prefs.h"
#include "Platform/Screen.h"
#include "PlayTest.h"
#include "Race/Checkpoints/Checkpoint.h"
#include "Race/Checkpoints/CheckpointManager.h"
#include "Race/Finish/MoneyCounter.h"
#include "Race/Places/RaceTimer.h"
#include "ServedPlayTest.h"
#include "Support/Near.h"
#include "Vehicle/Controls/ControlsFade.h"
#include "Vehicle/VehicleController.h"
#include "Vehicle/VehicleScene.h"

using namespace MapConstructor;
using namespace ProjectKeys;
using Checkpoints::CheckpointManager;

namespace {

// Looks the car up anew at each call, so it must not be called before a race has its car: the
// pointer is dereferenced unchecked.
VehicleController& Car() {
    return *VehicleScene::ActiveVehicle();
}

// Sends the key down and up again at once. A key that has to stay held is sent with true alone and
// let go later with false.
void Press(Playthrough& game, Key key) {
    game.Send(KeyEvent{key, true});
    game.Send(KeyEvent{key, false});
}

// A straight road with gates at 5, 120, 510 and 620 m: held Up alone drives it to the finish.
Path WriteSprint(const Path& folder) {
    MapData map{.createdVersion = "1.4", .name = "Sprint"};
    // Takes metres and stores thousandths of them: the gate at 120 m gets z = 120000.
    const auto add = [&map](const char* key, int z) {
        map.elements.push_back({ElementsIcons::Instance().GetElementIndex(key), {0, 0, 1000 * z}});
    };
    for (const int z : {0, 160, 320, 480})
        add("Road 160", z);
    // The gate at 620 has to be the last checkpoint, since the finish test takes the one with the
    // highest index for the finish.
    for (const int z : {5, 120, 510, 620})
        add("Checkpoint Gate", z);
    const Path file = folder / "Sprint.gmf";
    // The map is moved from here, so it must not be used after this line.
    EXPECT_FALSE(Files::Write(file, FileSaver::PackMapContent(std::move(map).Sealed().ToJson())));
    return file;
}

// The base class has launched the game by the time this constructor runs, so the menu can be
// reached from it. The framework builds a new fixture for each test, and with it a new game and
// data folder.
class Pause : public PlayTest {
protected:
    Pause() { GoToMenu(game); }

    void StartSprint() { StartMap(game, WriteSprint(_maps.Path())); }

    static double RaceTime() { return RaceTimer::RaceTimerManager::Instance->GetTime(); }

private:
    // Kept as a member so that the folder is there for as long as the test races on the map in it.
    TempFolder _maps;
};

TEST_F(Pause, ARaceAloneStandsStillBehindThePanelAndGoesOnWithoutAJolt) {
    StartSprint();
    game.Send(KeyEvent{Key::Up, true});
    // The car must be moving fast when the panel opens, or standing still behind it would prove
    // nothing.
    game.WaitUntil("some speed", [] { return Car().Speed() > 15; });
    Press(game, Key::Escape);
    ASSERT_TRUE(game.Sees("Resume"));
    // The physics step that was owed when the panel opened.
    game.Frame();

    // Read after the owed step and not before it, because the comparisons below are exact and even
    // one more step would break them.
    const Vec3 position = Car().Body().Position();
    const Vec3 velocity = Car().Body().Velocity();
    const double raceTime = RaceTime();
    const float drivenTime = MoneyCounter::TimeSpent();
    const std::vector<std::string> labels = Ui::VisibleLabels();
    // Keys held and pressed behind the panel drive nothing, respawn nothing.
    game.Send(KeyEvent{Key::Left, true});
    Press(game, Key::R);
    game.Wait(5);
    EXPECT_EQ(Car().Body().Position(), position);
    EXPECT_EQ(Car().Body().Velocity(), velocity);
    EXPECT_EQ(RaceTime(), raceTime);
    EXPECT_EQ(MoneyCounter::TimeSpent(), drivenTime);
    EXPECT_EQ(Ui::VisibleLabels(), labels) << "the distance, the time and the speed";
    // A respawn would have been counted here, so the R pressed behind the panel was ignored.
    EXPECT_EQ(RaceTimer::ResetsCounter::Instance->Count(), 0);
    for (const AudioSource* voice : Car().GetObject().GetAllInChildren<AudioSource>()) {
        // Voices that do not loop are passed over; the looping ones may go on playing as long as
        // they are all but silent.
        if (voice->loop && voice->IsPlaying()) {
            EXPECT_LT(voice->volume, 1e-3f) << "the engine does not rev on";
        }
    }
    // Let go before the race resumes, or the car would steer left and its velocity could no longer
    // be compared. Up is still down, so it drives straight on.
    game.Send(KeyEvent{Key::Left, false});

    Press(game, Key::Escape);
    EXPECT_FALSE(game.Sees("Resume"));
    game.Frame();
    const Vec3 moved = Car().Body().Position() - position;
    // One frame may move the car by at most a tenth of what it covers in a second: 1.5 m at 15
    // m/s. Had the five seconds behind the panel been caught up, it would be some 75 m. The check
    // after it wants some movement, so the race must resume at once.
    EXPECT_LT(glm::length(moved), glm::length(velocity) * 0.1f);
    EXPECT_GT(glm::length(moved), 0);
    EXPECT_TRUE(Near(Car().Body().Velocity(), velocity, 1.0f));
    game.Wait(1);
    // The second waited, plus 0.04 s for the frames run before it, the one above among them. The
    // five seconds behind the panel must not show up here.
    EXPECT_NEAR(RaceTime() - raceTime, 1.04, 0.05);
    game.Send(KeyEvent{Key::Up, false});
}

TEST_F(Pause, NoFinishHappensBehindThePanelAndTheDailyRewardWaitsForTheFinishWindow) {
    // PlayTest takes the day's reward before the launch, so the preference is overwritten for
    // another to come due at this finish.
    Prefs::SetString(EVERYDAY_REWARD_LAST_PREF, "");
    StartSprint();
    const CheckpointManager& progress = *CheckpointManager::Instance;
    const Vec3 finish =
        progress.GetCheckpoint(progress.CheckpointsCount() - 1)->GetObject().Position();
    game.Send(KeyEvent{Key::Up, true});
    // From 20 m before the gate, at z = 600, the car would cross the line well within the five
    // seconds waited below if the panel did not hold it.
    game.WaitUntil("the last stretch", [&] { return Car().Body().Position().z > finish.z - 20; });
    Press(game, Key::Escape);
    game.Wait(5);
    EXPECT_FALSE(progress.IsFinished());
    EXPECT_FALSE(game.Sees("Finish!"));

    Press(game, Key::Escape);
    game.WaitUntil(
        "the finish", [] { return CheckpointManager::Instance->IsFinished(); }, 3);
    game.Send(KeyEvent{Key::Up, false});
    EXPECT_TRUE(game.Sees("Finish!"));
    game.Wait(3);
    // Payment and message are separate steps: the index has already moved on while the finish
    // window is up, but the popup appears only back in the menu.
    EXPECT_EQ(Prefs::GetInt(EVERYDAY_INDEX_REWARD_PREF), 2) << "paid at the finish";
    EXPECT_FALSE(Popup::Instance->Current()) << "but said after the finish window";

    game.Tap("Menu");
    game.WaitForScene(SceneNames::MENU);
    game.WaitUntil("the reward's message", [] { return Popup::Instance->Current().has_value(); });
    EXPECT_EQ(Popup::Instance->Current()->title, Strings::Get("daily.title"));
}

TEST_F(Pause, AMessageHoldsARaceAloneAsThePanelDoesButNotTheMenu) {
    StartSprint();
    game.Send(KeyEvent{Key::Up, true});
    game.WaitUntil("some speed", [] { return Car().Speed() > 15; });
    // Runs one frame before it reads, for the physics step still owed, and then wants exact
    // equality after 3 s. It proves something only while Up is held, as it is at both calls.
    const auto standsStill = [this](const char* what) {
        game.Frame();
        const Vec3 position = Car().Body().Position();
        const double raceTime = RaceTime();
        game.Wait(3);
        EXPECT_EQ(Car().Body().Position(), position) << what;
        EXPECT_EQ(RaceTime(), raceTime) << what;
    };
    Popup::AddPop({"Note", "A message", {{"OK"}}});
    standsStill("behind a message");
    game.Tap("OK");
    // Read right after the message is answered, so a race that caught up on the time behind it
    // would show more than the one second.
    double raceTime = RaceTime();
    game.Wait(1);
    EXPECT_NEAR(RaceTime() - raceTime, 1, 0.05);

    // A question asked from the panel and answered leaves the panel holding the race.
    game.Tap("Pause");
    // Panel and question both hold the race here. Answering the question must take away its own
    // hold alone.
    game.Tap(Strings::Get("ui.quit"));
    game.Tap(Strings::Get("ui.quit.no"));
    ASSERT_TRUE(game.Sees("Resume"));
    standsStill("behind the panel, once the question has gone");
    Press(game, Key::Escape);
    raceTime = RaceTime();
    game.Wait(1);
    EXPECT_NEAR(RaceTime() - raceTime, 1, 0.05);
    game.Send(KeyEvent{Key::Up, false});

    ExitToMenu(game);
    Popup::AddPop({"Note", "A message", {{"OK"}}});
    // In the menu the same kind of message must not stop the clock: nearly all of the second
    // waited has to pass.
    const double before = Time::Now();
    game.Wait(1);
    EXPECT_GT(Time::Now() - before, 0.9) << "the menu goes on";
}

TEST_F(Pause, TheControlsFadeWhileKeysDriveAndComeBackToAPointer) {
    StartSprint();
    const auto& fade = *Object::Find<ControlsFade>();
    const Vec2 gas = Ui::FindTarget("Gas").point;
    const Vec2 left = Ui::FindTarget("Left").point;
    // A point away from the controls, for a mouse movement that must not bring them back.
    const Vec2 sky = Vec2(Screen::Size()) * Vec2(0.5f, 0.7f);
    EXPECT_EQ(fade.Alpha(), 1);

    const std::pair<const char*, PointerEvent> pointers[] = {
        {"the mouse over the gas pedal", {PointerEvent::MOUSE, PointerEvent::Phase::Move, gas}},
        {"a click on the left arrow", {PointerEvent::MOUSE, PointerEvent::Phase::Down, left}},
        {"a finger on the gas pedal", {0, PointerEvent::Phase::Down, gas}},
    };
    for (const auto& [what, pointer] : pointers) {
        // Each round fades the controls again with a key, so that the pointer of that round is
        // what brings them back. The second wait shows that letting go of the key does not.
        game.Send(KeyEvent{Key::Up, true});
        game.Wait(1);
        game.Send(KeyEvent{Key::Up, false});
        game.Wait(1);
        EXPECT_EQ(fade.Alpha(), ControlsFade::FADED_ALPHA) << "and stays so when the keys let go";
        game.Send(PointerEvent{PointerEvent::MOUSE, PointerEvent::Phase::Move, sky});
        game.Wait(0.5);
        EXPECT_EQ(fade.Alpha(), ControlsFade::FADED_ALPHA) << "the mouse elsewhere";

        game.Send(pointer);
        game.Wait(0.3);
        EXPECT_EQ(fade.Alpha(), 1) << what;
        // Checks the group under the pedal as well, so that the fade's own figure and the opacity
        // of the control agree.
        EXPECT_EQ(Ui::HitAt(gas)->Get<Ui::Group>()->alpha, 1) << what;
        // Lets the same pointer go, so that no pedal or arrow stays pressed in the next round.
        game.Send(PointerEvent{pointer.id, PointerEvent::Phase::Up, pointer.position});
    }
}

TEST_F(Pause, OnATouchDeviceTheDesktopsHabitsStayAway) {
    // The setting is global to the process, so the destructor takes it back even when the test
    // ends early by an exception or a failed assertion.
    struct TouchDevice {
        TouchDevice() { Input::SetTouchDevice(true); }
        ~TouchDevice() { Input::SetTouchDevice(false); }
    } touch;
    StartSprint();
    game.Send(KeyEvent{Key::Up, true});
    game.Wait(1);
    EXPECT_EQ(Object::Find<ControlsFade>()->Alpha(), 1);
    game.Send(KeyEvent{Key::Up, false});
    game.Tap("Pause");
    // The panel offers no way to quit on a touch device, and neither do the settings opened from
    // it.
    EXPECT_EQ(Ui::FindTarget(Strings::Get("ui.quit")).state, Ui::Target::State::Missing);
    game.Tap("Settings");
    EXPECT_EQ(Ui::FindTarget(Strings::Get("ui.quit")).state, Ui::Target::State::Missing);

    ExitToMenu(game);
    // In the menu Escape must not raise any message either, such as a question about quitting.
    Press(game, Key::Escape);
    game.Wait(0.5);
    EXPECT_FALSE(Popup::Instance->Current());
}

// Online the others drive on, and so does the race behind the panel.
TEST_F(ServedPlayTest, OnlineTheWorldGoesOnBehindThePausePanel) {
    // Entered through the menu of a game connected to a server, unlike the races above, which have
    // none in reach.
    game.Tap("Free drive");
    game.WaitForScene(SceneNames::CITY);
    game.WaitUntil("the car", VehicleScene::ActiveVehicle);
    game.Tap("Pause");
    const double before = Time::Now();
    game.Wait(0.5);
    // Of the 0.5 s waited, more than 0.4 must pass in the game although the panel is open.
    EXPECT_GT(Time::Now() - before, 0.4);
}

// Quitting leaves the game as closing its window would, with everything kept.
class Quitting : public testing::Test {
protected:
    // Starts the game, or starts it again on the same data folder, so that a second call sees what
    // the first game stored. The old game is destroyed before the new one is built, so the two
    // never exist together. The type is written ::Launch because this method hides its name.
    void Launch() {
        game.reset();
        const ::Launch launch{.dataDir = data.Path(), .server = NO_SERVER};
        launch.Configure();
        TakeTodaysReward();
        game.emplace(launch, GameLoop::Options{});
        GoToMenu(*game);
    }

    // Declared before the game, so it is destroyed after it and the folder outlasts the game that
    // writes there.
    TempFolder data;
    std::optional<Playthrough> game;
};

TEST_F(Quitting, FromThePausePanelAfterAskingAndWithTheSettingsKept) {
    Launch();
    StartLevel(*game, Series::Easy, 1);
    game->Tap("Pause");
    game->Tap("Settings");
    game->Tap("Effects");
    game->Tap("smoke 0");
    // Quitting can be asked from the settings and from the panel itself; both ways are tried, one
    // answered with No and the other with Escape.
    game->Tap(Strings::Get("ui.quit"));
    ASSERT_TRUE(game->Sees(Strings::Get("ui.quit.title")));
    game->Tap(Strings::Get("ui.quit.no"));
    EXPECT_FALSE(game->Sees(Strings::Get("ui.quit.title")));
    game->Tap("Back");
    game->Tap(Strings::Get("ui.quit"));
    Press(*game, Key::Escape);
    EXPECT_FALSE(game->Sees(Strings::Get("ui.quit.title")));
    EXPECT_TRUE(game->Sees("Resume")) << "Escape answers the question, not the panel";
    EXPECT_FALSE(GameLoop::IsQuitting());

    game->Tap(Strings::Get("ui.quit"));
    game->Tap(Strings::Get("ui.quit.yes"));
    EXPECT_TRUE(GameLoop::IsQuitting());
    // Once the game is quitting no further frame can be run, and trying to is an error.
    EXPECT_THROW(game->Frame(), std::runtime_error);

    Launch();
    // The default of 1 differs from the chosen 0, so a setting that was lost would fail here. The
    // test never flushes the preferences itself, so closing the game has to store them.
    EXPECT_EQ(Prefs::GetInt(SMOKE_QUALITY, 1), 0);
}

} // namespace
