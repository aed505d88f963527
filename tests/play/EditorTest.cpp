/*
 * Drives the map editor through its own widgets, as a player would, and checks the result in the
 * scene, in the map's JSON and in the files on disk. The fixture opens the editor before a test
 * body starts; its helpers tap, type and drag, and the tests then read the whole document or the
 * newest element back. Documents are compared as complete strings, so an undo or a save has to
 * restore every stored detail. A second fixture adds seeded random actions on top and holds them
 * to the same undo and redo rule.
 */
#include "App/Loading/AsyncSceneLoader.h"
#include "App/SceneNames.h"
#include "Engine/Assets/Strings.h"
#include "Engine/Render/Camera.h"
#include "Engine/Ui/Queries.h"
#include "Map/Drone/DroneController.h"
#include "Map/Editor/ConstructorTestManager.h"
#include "Map/Editor/MapLoaderHelper.h"
#include "Map/Editor/Palette.h"
#include "Map/Elements/ConstructorManager.h"
#include "Map/Elements/Element.h"
#include "Map/Elements/ElementsGroup.h"
#include "Map/Elements/RoadEnds.h"
#include "Map/Elements/Undo.h"
#include "Map/File/FileSaver.h"
#include "Map/Library/ImportedMapsList.h"
#include "Platform/Screen.h"
#include "PlayTest.h"
#include "Race/Checkpoints/CheckpointManager.h"
#include "Support/FileDialog.h"
#include "Support/LogCapture.h"
#include "Support/Near.h"
#include "Vehicle/VehicleController.h"
#include "Vehicle/VehicleScene.h"

#include <fmt/format.h>
#include <random>

using namespace MapConstructor;

namespace {

class Editor : public PlayTest {
protected:
    Editor() {
        GoToMenu(game);
        game.Tap("Map editor");
        game.WaitForScene(SceneNames::EDITOR);
    }

    // The extra frame after the last tap gives the editor a turn before the caller reads the
    // document or the elements.
    void Tap(std::initializer_list<std::string_view> widgets) {
        for (const std::string_view widget : widgets)
            game.Tap(widget);
        game.Frame();
    }

    // Sends the text as one event and then Enter, which ends the input. It does not clear the
    // field first; where an old name has to go, the caller sends the backspaces itself.
    void Fill(std::string_view field, std::string text) {
        game.Tap(field);
        game.Send(TextEvent{std::move(text)});
        game.Send(KeyEvent{Key::Enter, true});
        game.Send(KeyEvent{Key::Enter, false});
    }

    // The tile first lands wherever the editor puts it, and the typed numbers then move it, so
    // this relies on a new element being the selected one. Axis 1, for example, fills "Position
    // (xyz) y". The rotation stays as the editor chose it.
    void Place(const std::string& group, std::string_view tile, Vec3 position) {
        Tap({"element.group." + group, tile});
        for (int axis = 0; axis < 3; ++axis)
            Fill(fmt::format("Position (xyz) {}", "xyz"[axis]), fmt::to_string(position[axis]));
    }

    // Two equal strings mean that nothing the map stores differs, which is how the tests below
    // prove that an undo or a test drive left no trace.
    static std::string Document() { return ConstructorManager::Instance->GetMapData().ToJson(); }
    // Needs at least one element in the map. The pose is returned by value, so it can be kept and
    // compared after the element has moved on.
    static Pose Newest() {
        return ConstructorManager::Instance->Elements().back()->GetObject().WorldPose();
    }
    static Vec2 Middle() { return Vec2(Screen::Size()) / 2.0f; }

    // With the selected element under the middle of the screen.
    Pose DragWith(std::string_view tool) {
        // The tool is picked before the pointer goes down, so the drag that follows belongs to it
        // and not to the tool used before.
        Tap({tool});
        game.Send(PointerEvent{0, PointerEvent::Phase::Down, Middle()});
        // The moves go along x first and then along y, so a tool that follows just one of the two
        // directions still gets something to act on. The release repeats the last offset and adds
        // no movement.
        for (const Vec2 offset : {Vec2(20, 0), Vec2(30, 0), Vec2(30, 15), Vec2(30, 30)})
            game.Send(PointerEvent{0, PointerEvent::Phase::Move, Middle() + offset});
        game.Send(PointerEvent{0, PointerEvent::Phase::Up, Middle() + Vec2(30, 30)});
        return Newest();
    }

    // An undo drops the selection, and a drag needs one. The tap finds the element again only
    // while the camera still has it in the middle of the screen.
    void UndoAndSelectAgain() {
        Tap({"undo"});
        game.Tap(Middle());
    }

    // Flies the editor's camera there and turns it, as the joysticks would.
    void LookFrom(Vec3 eye, Vec3 target) {
        auto& drone = *Object::Find<Vantor::Drone::DroneController>();
        const Vec3 angles = ToEuler(LookRotation(Normalized(target - eye)));
        // DeltaAngle brings the pitch into the signed range, so that 330 degrees becomes -30.
        drone.targetX = DeltaAngle(0, angles.x);
        drone.targetY = angles.y;
        // The pose is set along with the targets, so the camera is already there after a single
        // frame and has no way left to travel.
        drone.GetObject().SetPosition(eye);
        drone.GetObject().SetRotation(FromEuler({drone.targetX, drone.targetY, 0}));
        game.Frame();
    }
};

// The tools take turns on one cube. Each drag is undone before the next, so all of them are
// measured against the same starting pose.
TEST_F(Editor, EachToolChangesWhatItShouldAndIsUndone) {
    // Past the end of the start platform, which would hide it.
    LookFrom({10, 10, 10}, Vec3(10, 10, 10) + FromEuler({30, -105, 0}) * Axis::FORWARD);
    // The view direction is about (-0.84, -0.5, -0.22), so 40 units on it passes (-23, -10, 1).
    // That is close to this spot, which puts the cube under the middle of the screen for DragWith.
    Place("blocks", "Big Cube", {-20, -10, 0});
    const Pose placed = Newest();
    const std::string before = Document();

    // The camera looks mostly along x, so that is the normal of the plane.
    const Vec3 inPlane = DragWith("cursor-move").position - placed.position;
    EXPECT_EQ(inPlane.x, 0);
    // A clear move is enough here, as the exact distance depends on the screen size and the
    // perspective.
    EXPECT_GT(inPlane.y, 0.3f);
    EXPECT_GT(inPlane.z, 0.3f);
    const std::string moved = Document();
    // The redo has to bring back the very document that the undo took away. The helper below then
    // undoes the move for good.
    Tap({"undo", "redo"});
    EXPECT_EQ(Document(), moved);
    UndoAndSelectAgain();

    const Vec3 onAxis = DragWith("swap-horizontal").position - placed.position;
    EXPECT_GT(onAxis.z, 0.3f);
    // The expected vector takes its z from the result itself, so this line demands that x and y
    // have not changed at all.
    EXPECT_EQ(onAxis, Vec3(0, 0, onAxis.z));
    UndoAndSelectAgain();

    for (const std::string_view tool : {"rotate-right", "rotate-3d"}) {
        const Pose turned = DragWith(tool);
        EXPECT_EQ(turned.position, placed.position);
        EXPECT_TRUE(Near(turned.Right(), Axis::RIGHT));
        // Right stayed on the x axis, so the turn is about x, and an Up().y of about 0.707 means
        // 45 degrees. The cosine is the same for both signs, so the sense of the turn is left
        // open.
        EXPECT_NEAR(turned.Up().y, std::cos(45 * DEG_TO_RAD), 0.01f) << tool;
        UndoAndSelectAgain();
    }
    // One undo per drag was enough to get back here, so the several moves of a drag count as a
    // single step.
    EXPECT_EQ(Document(), before);

    Tap({"Copy"});
    EXPECT_EQ(ConstructorManager::Instance->Elements().size(), 2u);
    // The copy goes again, and the cube it was made from has to stay exactly as it was.
    Tap({"delete"});
    EXPECT_EQ(Document(), before);
}

TEST_F(Editor, BuildsAMapThatIsTestDrivenSavedImportedAndRaced) {
    // Captures from here to the end, so errors logged during the test drive, the saving, the menu
    // and the race all count.
    const LogCapture log;
    Place("roads", "Road 160", {0, 0, 0});
    // Colours the first road, which is still selected; after the next Place it would be the second
    // one.
    Tap({"Color", "Blue"});
    Place("roads", "Road 160", {0, 0, 160});
    Place("ramps", "Small Wedge", {0, 0, 90});
    Place("race", "Boost Pad", {0, 0, 30});
    Place("hazards", "Swinging Ball", {0, 0, 300});
    // The order of placing matters as well as the position: the gates go in along the road, at 5,
    // 70 and 240.
    for (const float z : {5.0f, 70.0f, 240.0f})
        Place("race", "Checkpoint Gate", {0, 0, z});
    Tap({"Map details"});
    Fill("Name", "Hop");
    Tap({"Close"});
    // Taken after the name was typed, since the later comparisons with the saved file include it.
    const std::string built = Document();

    Tap({"Test drive"});
    game.WaitUntil("the car", [] { return VehicleScene::ActiveVehicle() != nullptr; });
    EXPECT_EQ(Checkpoints::CheckpointManager::Instance->CheckpointsCount(), 3);
    game.Send(KeyEvent{Key::Up, true});
    // The road lies at height 0, so a car above 1.5 has driven up the wedge that stands at z = 90.
    game.WaitUntil("the ramp",
                   [] { return VehicleScene::ActiveVehicle()->GetObject().Position().y > 1.5f; });
    game.Send(KeyEvent{Key::Up, false});
    Tap({"Stop"});
    game.WaitUntil("the car to go", [] { return !VehicleScene::ActiveVehicle(); });
    // The test drive runs on the map being edited, and must not leave anything of itself in it.
    EXPECT_EQ(Document(), built);

    // Kept at once, and the backup that held the work until then goes.
    ASSERT_TRUE(std::filesystem::exists(dataFolder / "ConstructorBackup.gmf"));
    Tap({"Save"});
    EXPECT_EQ(FileSaver::LoadMapWithoutChecks(dataFolder / "Hop.gmf"), built);
    EXPECT_FALSE(std::filesystem::exists(dataFolder / "ConstructorBackup.gmf"));
    const TempFolder outside;
    // The answer to the file dialog has to be ready before the tap that opens it.
    WillPick(outside / "Hop.gmf");
    Tap({"Export"});
    game.WaitUntil("the file", [&] { return std::filesystem::exists(outside / "Hop.gmf"); });
    // Export hands out the same bytes that the library holds, and not just an equal map.
    EXPECT_EQ(Files::Read(outside / "Hop.gmf"), Files::Read(dataFolder / "Hop.gmf"));
    Tap({"Back", "Leave"});
    game.WaitForScene(SceneNames::MENU);
    Tap({"Maps"});
    ASSERT_EQ(Object::Find<ImportedMapsList>()->Rows().size(), 1u) << "and no backup";
    Tap({"Hop", "Play", "Offline", "Ready"});
    game.WaitForScene(SceneNames::RACE);
    game.WaitUntil("the car", [] { return VehicleScene::ActiveVehicle() != nullptr; });
    DriveRace(game);
    EXPECT_TRUE(Checkpoints::CheckpointManager::Instance->IsFinished());
    EXPECT_EQ(log.Errors(), 0);
}

// From far off, looking at where the road ends: the start platform's end, then each piece's.
TEST_F(Editor, TappedPiecesCarryTheRoadOnFromTheEndInView) {
    Tap({"element.group.roads", "Road 40"});
    // No position is typed in this test, unlike with Place, so the spot and the heading are the
    // editor's own choice.
    EXPECT_EQ(Newest().position, Vec3(0, 0, 0));
    EXPECT_EQ(Newest().rotation, Quat(1, 0, 0, 0));

    // The platform's end is nearer the middle of the view, but the road has begun there.
    LookFrom({-170, 90, -60}, {0, 0, 30});
    Tap({"element.group.curves", "Corner Right"});
    EXPECT_TRUE(Near(Newest().position, Vec3(0, 0, 40)));
    EXPECT_TRUE(Near(Newest().Forward(), Axis::FORWARD));

    // After the corner the road heads along x, and so does the next piece.
    const std::string cornered = Document();
    Tap({"element.group.roads", "Road 40"});
    // The corner is entered at (0, 0, 40) heading along z, and goes 50 on and 50 to the right. It
    // is left at (50, 0, 90) heading along x.
    EXPECT_TRUE(Near(Newest().position, Vec3(50, 0, 90), 0.01f));
    EXPECT_TRUE(Near(Newest().Forward(), Axis::RIGHT));
    EXPECT_TRUE(Near(Newest().Up(), Axis::UP));
    Tap({"undo"});
    // Adding the piece and joining it to the road must be undone together, without a stop at some
    // place in between.
    EXPECT_EQ(Document(), cornered) << "one step";
    Tap({"redo"});

    // A gate stands where the road ends and leaves it open, so a road still follows it there.
    Tap({"element.group.race", "Checkpoint Gate"});
    // The road that starts at (50, 0, 90) runs 40 along x, so its end is at (90, 0, 90). Both the
    // gate and the road after it belong there.
    EXPECT_TRUE(Near(Newest().position, Vec3(90, 0, 90), 0.01f));
    Tap({"element.group.roads", "Road 40"});
    EXPECT_TRUE(Near(Newest().position, Vec3(90, 0, 90), 0.01f));
    EXPECT_TRUE(Near(Newest().Forward(), Axis::RIGHT));
}

// As a newcomer builds: tile after tile, without ever moving the camera.
TEST_F(Editor, FromTheFirstViewEveryTappedPieceCarriesTheRoadOn) {
    // The route turns back on itself. Three roads reach (0, 0, 120), the corner (50, 0, 170), two
    // roads (130, 0, 170) and two more corners (130, 0, 70). The long road then runs to (-30, 0,
    // 70), crossing the first stretch, so older pieces lie close to the open end.
    const std::pair<std::string, std::string> pieces[] = {
        {"roads", "Road 40"},       {"roads", "Road 40"},       {"roads", "Road 40"},
        {"curves", "Corner Right"}, {"roads", "Road 40"},       {"roads", "Road 40"},
        {"curves", "Corner Right"}, {"curves", "Corner Right"}, {"roads", "Road 160"},
        {"curves", "Corner Left"},  {"roads", "Road 40"},
    };
    Vec3 end;
    for (const auto& [group, tile] : pieces) {
        Tap({"element.group." + group, tile});
        EXPECT_TRUE(Near(Newest().position, end, 0.01f)) << tile << " at " << ToString(end);
        const Object& placed = ConstructorManager::Instance->Elements().back()->GetObject();
        // The exit is stored relative to its piece, and multiplying by the world pose gives the
        // place where the next piece has to start. Only the first exit is followed, so a piece
        // with several would need more care here.
        end = (placed.WorldPose() * placed.Require<RoadEnds>().Exits().front()).position;
        game.Wait(0.3f);
    }
}

TEST_F(Editor, OfTwoEndsInViewTheOneLookedAtIsJoined) {
    Place("roads", "Fork", {0, 0, 0});
    // A fork ends 20 m to either side of its middle, 120 m on.
    for (const float side : {-1.0f, 1.0f}) {
        // The camera stands out to one side and aims straight at one end, while the other end is
        // only 40 away from it. In the second round the left branch has already been extended, so
        // its new end competes as well.
        LookFrom({side * 60, 60, 40}, {side * 20, 0, 120});
        Tap({"element.group.roads", "Road 10"});
        EXPECT_TRUE(Near(Newest().position, Vec3(side * 20, 0, 120), 0.01f)) << side;
        EXPECT_TRUE(Near(Newest().Forward(), Axis::FORWARD));
    }
}

TEST_F(Editor, WithNoRoadEndInViewAPieceGoesAheadOfTheCamera) {
    // The end of the platform is behind the camera, then beyond the distance that counts.
    for (const Vec3 eye : {Vec3(0, 20, 30), Vec3(0, 20, -480)}) {
        LookFrom(eye, eye + Vec3(0, -5, 20));
        Tap({"element.group.blocks", "Cube"});
        // The expected place comes from the editor's own SpawnPlace. What is tested is that this
        // rule is chosen, not the arithmetic behind it.
        const Pose camera = Camera::Main()->GetObject().WorldPose();
        EXPECT_TRUE(Near(Newest().position,
                         ElementsManager::ElementsExplorer::SpawnPlace(camera, {10, 5, 10})))
            << ToString(eye);
        // The piece goes ahead of the camera but does not take over its turn.
        EXPECT_EQ(Newest().rotation, Quat(1, 0, 0, 0));
    }
}

TEST_F(Editor, GroupButtonsStayPutWhicheverGroupIsOpenAndItsNameShows) {
    const auto& groups = ElementsManager::GlobalElementsGroup::Instance().Groups;
    // Collects the buttons' points in the order of the groups, and on the way demands that each
    // button can be tapped at that moment.
    const auto places = [&groups] {
        std::vector<Vec2> points;
        for (const ElementsManager::ElementsGroup& group : groups) {
            const Ui::Target button = Ui::FindTarget(group.Name);
            EXPECT_EQ(button.state, Ui::Target::State::Ready) << group.Name;
            points.push_back(button.point);
        }
        return points;
    };
    // Taken before the test opens a group. The comparison in the loop is exact, so a button may
    // not shift by even a fraction.
    const std::vector<Vec2> first = places();
    for (const ElementsManager::ElementsGroup& group : groups) {
        Tap({group.Name});
        EXPECT_EQ(places(), first) << group.Name;
        EXPECT_TRUE(game.Sees(Strings::Get(group.Name))) << group.Name;
    }
}

// Every tile says what it is, and only the gate says that it is the finish.
TEST_F(Editor, EveryTileShowsItsNameAndOnlyTheGateCallsItselfTheFinish) {
    const LogCapture log; // of a name that is missing
    std::vector<std::string> finishes;
    for (const ElementsManager::ElementsGroup& group :
         ElementsManager::GlobalElementsGroup::Instance().Groups) {
        Tap({group.Name});
        // Looked up again after each tap, because opening a group decides which tiles are there.
        const auto blocks = Object::FindAll<ElementsManager::ElementBlock>();
        for (const std::string& key : group.ElementsVisible()) {
            const auto block = std::ranges::find(
                blocks, key, [](const auto* block) { return block->GetObject().Name(); });
            // Has to be fatal, as the iterator is dereferenced right below.
            ASSERT_NE(block, blocks.end()) << key;
            const std::string name = (*block)->name->GetText();
            EXPECT_EQ(name, Strings::Get("tile." + key));
            // The search respects case, so both spellings are tried; a name with both is still
            // listed once.
            if (name.find("finish") != std::string::npos ||
                name.find("Finish") != std::string::npos)
                finishes.push_back(fmt::format("{} in {}", key, group.Name));
        }
    }
    EXPECT_EQ(log.Errors(), 0);
    EXPECT_EQ(finishes, std::vector<std::string>{"Checkpoint Gate in element.group.race"});
    // And it is the first that a newcomer sees.
    Tap({"element.group.race"});
    EXPECT_TRUE(game.Sees("Start, checkpoint, finish"));
}

TEST_F(Editor, ACarDrivenOffTheMapInATestDriveComesBack) {
    // This lone road ends at z = 40, which is what the car drives over the edge of.
    Tap({"element.group.roads", "Road 40"});
    Tap({"Test drive"});
    game.WaitUntil("the car", [] { return VehicleScene::ActiveVehicle() != nullptr; });
    const auto car = [] { return VehicleScene::ActiveVehicle()->GetObject().Position(); };
    game.Send(KeyEvent{Key::Up, true});
    game.WaitUntil("the fall", [&] { return car().y < -3; });
    // With the key still down, the car would drive off again as soon as it came back.
    game.Send(KeyEvent{Key::Up, false});
    EXPECT_GT(car().z, 40) << "off the far end";
    // Back means up at road height and before the origin, where the start platform lies and the
    // road has not begun.
    game.WaitUntil(
        "the way back", [&] { return car().y > -1 && car().z < 0; }, 5);
}

TEST_F(Editor, TheLastGateOfATestDriveIsAFinishThatEndsIt) {
    Place("roads", "Road 160", {0, 0, 0});
    for (const float z : {20.0f, 60.0f, 100.0f})
        Place("race", "Checkpoint Gate", {0, 0, z});
    // Gathers the gates afresh on each call, in the order in which they were placed, so no pointer
    // is kept across a test drive.
    const auto gates = [] {
        std::vector<Object*> gates;
        for (const auto& element : ConstructorManager::Instance->Elements())
            if (element->Index() == ElementData::CHECKPOINT_INDEX)
                gates.push_back(&element->GetObject());
        return gates;
    };
    // A gate counts as a finish when its "Finish" child is active and its "Ring" is not; one that
    // shows both, or neither, yields false.
    const auto chequered = [&gates] {
        std::vector<bool> finishes;
        for (const Object* gate : gates())
            finishes.push_back(gate->FindChild("Finish")->IsActiveSelf() &&
                               !gate->FindChild("Ring")->IsActiveSelf());
        return finishes;
    };
    EXPECT_EQ(chequered(), (std::vector<bool>{false, false, true})) << "shown while building";

    // The first round is started with the button and ends with "Drive again", which itself starts
    // the second. That is why the second round taps nothing at its beginning.
    for (const bool again : {false, true}) {
        if (!again)
            Tap({"Test drive"});
        game.WaitUntil("the car", [] { return VehicleScene::ActiveVehicle() != nullptr; });
        // Asks for the active vehicle each time, so it does not hold on to a car that a restart
        // may have replaced.
        const auto car = [] { return VehicleScene::ActiveVehicle(); };
        // The last gate is at z = 100, so a car that merely went on from the finish would fail
        // here.
        EXPECT_LT(car()->GetObject().Position().z, -30) << "from the start";
        game.Send(KeyEvent{Key::Up, true});
        game.WaitUntil("the finish", [this] { return game.Sees("Finish!"); });
        game.Send(KeyEvent{Key::Up, false});
        EXPECT_EQ(chequered(), (std::vector<bool>{false, false, true}));
        EXPECT_FALSE(game.Sees("Stop")) << "the panel's own buttons instead";
        // No key is held by now, so the car has to come to rest without the player's help.
        game.WaitUntil("the car to stop", [&] { return car()->Speed() < 1; });
        EXPECT_LT(car()->GetObject().Position().z, 160) << "before the road ends";
        Tap({again ? "Back to building" : "Drive again"});
        EXPECT_FALSE(game.Sees("Finish!"));
    }
    game.WaitUntil("the car to go", [] { return !VehicleScene::ActiveVehicle(); });
    EXPECT_EQ(chequered(), (std::vector<bool>{false, false, true}));
}

TEST_F(Editor, NumbersThatAMapCannotStoreReadAsZero) {
    Place("blocks", "Cube", {1, 2, 3});
    for (const char* text : {"nan", "inf", "-", "99999999999"}) {
        // The 5 goes in first so that a text which is simply ignored shows up: it would leave 5
        // behind instead of 0.
        Fill("Position (xyz) y", "5");
        Fill("Position (xyz) y", text);
        EXPECT_EQ(Newest().position, Vec3(1, 0, 3)) << text;
    }
}

TEST_F(Editor, AnAngleTypedDigitByDigitIsTakenAsAWhole) {
    Place("blocks", "Cube", {1, 2, 3});
    // With x at 90, the y and z angles turn about the same axis, so a rotation no longer tells
    // them apart. Numbers read back from it after the first digit could differ from those typed.
    Fill("Rotation (xyz) x", "90");
    game.Tap("Rotation (xyz) z");
    for (const char* digit : {"4", "5"})
        game.Send(TextEvent{digit});
    // No Enter was sent, so the second digit alone must have turned 4 into 45.
    EXPECT_TRUE(Near(Newest().Right(), FromEuler({90, 0, 45}) * Axis::RIGHT));
}

TEST_F(Editor, QuickStartsAndStopsLeaveOneCarAndLeavingEndsTheTest) {
    auto& tester = *ConstructorTester::ConstructorTestManager::Instance;
    // With 0 frames the three switches follow each other directly; the larger counts catch a start
    // or a stop that is partly done.
    for (const int frames : {0, 1, 2, 3}) {
        for (const bool driving : {true, false, true}) {
            // Calls the tester directly, since taps would put frames between the switches. The
            // sequence ends with driving on, so the next round begins by switching on what is on
            // already, and that must not add a second car.
            tester.SetState(driving);
            game.Wait(frames * Playthrough::FRAME_SECONDS);
        }
        game.Wait(0.5);
        EXPECT_EQ(VehicleScene::Vehicles().size(), 1u) << frames;
    }
    // Leaves the editor in the middle of a test drive, without stopping it first.
    AsyncSceneLoader::Load(SceneNames::MENU);
    game.WaitForScene(SceneNames::MENU);
    EXPECT_FALSE(ConstructorOnly::isTesting);
}

// A text that does not parse as a map gives an empty one, so a bad backup fails the comparison of
// counts instead of ending the test run.
MapData Backup(const Path& file) {
    return MapData::FromJson(FileSaver::LoadMapWithoutChecks(file)).value_or(MapData());
}

TEST_F(Editor, LeavingRightAfterAChangeKeepsItInABackupThatCanBeRaced) {
    Place("roads", "Road 160", {0, 0, 0});
    for (const float z : {5.0f, 70.0f, 140.0f})
        Place("race", "Checkpoint Gate", {0, 0, z});
    // A name typed is a change too.
    Tap({"Map details"});
    Fill("Name", "Gates");
    // Taken with the name already typed and before leaving, so the backup has to contain both the
    // pieces and the name.
    const std::string built = Document();
    Tap({"Close", "Back", "Leave"});
    game.WaitForScene(SceneNames::MENU);
    EXPECT_EQ(FileSaver::LoadMapWithoutChecks(dataFolder / "ConstructorBackup.gmf"), built);

    Tap({"Maps"});
    EXPECT_TRUE(game.Sees("Backup of unsaved changes"));
    Tap({"Gates", "Play", "Offline", "Ready"});
    game.WaitForScene(SceneNames::RACE);
    game.WaitUntil("the car", [] { return VehicleScene::ActiveVehicle() != nullptr; });
    EXPECT_EQ(Checkpoints::CheckpointManager::Instance->CheckpointsCount(), 3);
}

TEST_F(Editor, EveryMapThatWasEditedKeepsABackupOfItsOwn) {
    for (const int cubes : {1, 2}) {
        // The fixture has opened the editor for the first round, so only the second has to enter
        // it.
        if (cubes == 2) {
            Tap({"Map editor"});
            game.WaitForScene(SceneNames::EDITOR);
        }
        for (int cube = 0; cube < cubes; ++cube)
            Place("blocks", "Cube", {0, 0, 10.0f * float(cube)});
        // Starting over is starting another map, too.
        if (cubes == 2) {
            ConstructorManager::Instance->GetObject().Require<MapLoaderHelper>().Clear();
            Place("blocks", "Cube", {0, 5, 0});
        }
        Tap({"Back", "Leave"});
        game.WaitForScene(SceneNames::MENU);
    }
    // The first round leaves one cube. The second places two, clears the map and places one more,
    // which makes a third map. That gives 1, 2 and 1.
    const std::vector<size_t> counts = {
        Backup(dataFolder / "ConstructorBackup.gmf").elements.size(),
        Backup(dataFolder / "ConstructorBackup (2).gmf").elements.size(),
        Backup(dataFolder / "ConstructorBackup (3).gmf").elements.size()};
    EXPECT_EQ(counts, (std::vector<size_t>{1, 2, 1}));

    // A backup that is opened again goes on in the same file.
    Tap({"Maps"});
    ASSERT_EQ(Object::Find<ImportedMapsList>()->Rows().size(), 3u);
    // The second row is the backup with two cubes. One more cube makes the 3 expected below, and
    // the number of files must stay at three.
    Object::Find<ImportedMapsList>()->Rows()[1]->Click();
    Tap({"Edit"});
    game.WaitForScene(SceneNames::EDITOR);
    Place("blocks", "Cube", {0, 20, 0});
    Tap({"Back", "Leave"});
    game.WaitForScene(SceneNames::MENU);
    EXPECT_EQ(Backup(dataFolder / "ConstructorBackup (2).gmf").elements.size(), 3u);
    EXPECT_EQ(FileSaver::GetRecentFiles().size(), 3u);
}

TEST_F(Editor, SavesIntoTheLibraryAtOnceAndOnlyOverItsOwnFile) {
    const TempFolder noPrograms;
    // With an empty folder as the whole PATH, no other program can be found by its bare name, so
    // saving has to work without one.
    setenv("PATH", noPrograms.Path().c_str(), true);
    // Adds its gates to whatever map is open and does not start a new one. After 3 and then 1, the
    // map holds 4.
    const auto build = [this](const char* name, int gates) {
        for (int gate = 0; gate < gates; ++gate)
            Place("race", "Checkpoint Gate", {0, 0, 10.0f * float(gate)});
        Tap({"Map details", "Name"});
        // Typing adds to the old name, so that has to go first; 40 strokes are more than the
        // longest name used here, which has 17 characters.
        for (int key = 0; key < 40; ++key)
            for (const bool down : {true, false})
                game.Send(KeyEvent{Key::Backspace, down});
        Fill("Name", name);
        Tap({"Close", "Save"});
        return Document();
    };
    const auto saved = [this](const char* file) {
        return FileSaver::LoadMapWithoutChecks(dataFolder / (std::string(file) + ".gmf"));
    };
    auto& files = ConstructorManager::Instance->GetObject().Require<MapLoaderHelper>();

    const std::string first = build("Hop", 3);
    EXPECT_EQ(saved("Hop"), first);
    EXPECT_TRUE(game.Sees("Saved in your maps: Hop"));
    const std::string again = build("Hop", 1);
    EXPECT_EQ(saved("Hop"), again) << "its own file, replaced";

    // From here on it is another map, so the file of the first one is no longer its own to
    // replace, even under the same name.
    files.Clear();
    const std::string twin = build("Hop", 3);
    EXPECT_EQ(saved("Hop (2)"), twin) << "another map of the same name";
    EXPECT_EQ(saved("Hop"), again);
    const std::string renamed = build("Hop: the <return>", 0);
    // The file name leaves out the colon and the angle brackets, while the name inside the
    // document keeps them.
    EXPECT_EQ(saved("Hop the return"), renamed) << "a new name, a new file";
    EXPECT_EQ(saved("Hop (2)"), twin);

    // Opened from the library, it is saved over the file it came from.
    Tap({"Back", "Leave"});
    game.WaitForScene(SceneNames::MENU);
    Tap({"Maps"});
    ASSERT_EQ(Object::Find<ImportedMapsList>()->Rows().at(1)->FilePath(),
              dataFolder / "Hop (2).gmf");
    Object::Find<ImportedMapsList>()->Rows()[1]->Click();
    Tap({"Edit"});
    game.WaitForScene(SceneNames::EDITOR);
    // The typed name matches another file, Hop.gmf, but a reopened map belongs to the file it came
    // from.
    const std::string reopened = build("Hop", 2);
    EXPECT_EQ(saved("Hop (2)"), reopened);
    EXPECT_EQ(saved("Hop"), again);

    // One picked from a file outside is a copy, and gets a file of its own.
    const TempFolder outside;
    // Write returns an error, so false stands for success.
    ASSERT_FALSE(Files::Write(outside / "Hop.gmf", *Files::Read(dataFolder / "Hop.gmf")));
    WillPick(outside / "Hop.gmf");
    Tap({"Load"});
    // The map still open has 5 gates, 3 and the 2 added after reopening, while the picked one has
    // 3 + 1. A count of 4 therefore shows that loading is done.
    game.WaitUntil("the map", [] { return ConstructorManager::Instance->Elements().size() == 4; });
    const std::string picked = build("Hop", 0);
    EXPECT_EQ(saved("Hop (3)"), picked);
    EXPECT_EQ(saved("Hop"), again);
    std::vector<std::string> names;
    for (const Path& file : FileSaver::GetRecentFiles())
        names.push_back(file.filename());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Hop (2).gmf", "Hop (3).gmf", "Hop the return.gmf",
                                               "Hop.gmf"}))
        << "and no backups left";
}

// Keys and buttons also come in the middle of drags, and with fields and lists open.
class RandomEditing : public Editor {
protected:
    // Gives 0 to count - 1, and count must not be zero. All choices draw from the one generator,
    // so an added call changes every action after it.
    size_t Below(size_t count) { return _random() % count; }

    template <class T>
    T OneOf(std::initializer_list<T> choices) {
        return choices.begin()[Below(choices.size())];
    }

    void TapIfThere(std::string_view widget) {
        // Many random taps aim at something that is not on screen just then; those do nothing,
        // where a plain tap by name expects the widget to be there.
        if (const Ui::Target target = Ui::FindTarget(widget);
            target.state == Ui::Target::State::Ready)
            game.Tap(target.point);
    }

    void Press(Key key, bool ctrl) {
        // Ctrl is fed ahead of the key both times, so it is already held when the key goes down.
        for (const bool down : {true, false}) {
            if (ctrl)
                Input::Feed(KeyEvent{Key::Ctrl, down});
            game.Send(KeyEvent{key, down});
        }
    }

    void Shortcut() {
        // Delete is listed twice, which makes it 2 chances in 5. It is the one key here that is
        // pressed without Ctrl.
        const Key key = OneOf({Key::Z, Key::Y, Key::D, Key::Delete, Key::Delete});
        Press(key, key != Key::Delete);
    }

    // Reaches from -220 to 79 across and from -80 to 119 along y, counted from the middle.
    Vec2 InView() { return Middle() + Vec2(Below(300), Below(200)) - Vec2(220, 80); }

    void Act() {
        using enum PointerEvent::Phase;
        // The eight cases are equally likely. An action may well change nothing, and the test then
        // skips it.
        switch (Below(8)) {
        case 0: {
            // Counts on at least 11 groups with at least 7 elements in each.
            const auto& group =
                ElementsManager::GlobalElementsGroup::Instance().Groups.at(Below(11));
            TapIfThere(group.Name);
            return TapIfThere(group.Elements[Below(7)]);
        }
        case 1:
            return TapIfThere(
                OneOf({"cursor-move", "swap-horizontal", "rotate-right", "rotate-3d"}));
        case 2: return game.Tap(InView());
        case 3: {
            // The drag wanders off and comes back to its starting point before the release. One in
            // three has a shortcut pressed while the pointer is still down.
            const Vec2 from = InView();
            game.Send(PointerEvent{1, Down, from});
            game.Send(PointerEvent{1, Move, from + Vec2(20, 0)});
            game.Send(PointerEvent{1, Move, from + Vec2(20, Below(21)) - Vec2(0, 10)});
            if (Below(3) == 0)
                Shortcut();
            game.Send(PointerEvent{1, Move, from});
            return game.Send(PointerEvent{1, Up, from});
        }
        case 4:
            TapIfThere(OneOf({"Position (xyz) x", "Position (xyz) y", "Rotation (xyz) z"}));
            // Sent whether or not the field was there to tap. The "." is no number, and 1e9 is a
            // very large one.
            game.Send(TextEvent{OneOf({"3", "-7.25", "90", "1e9", "."})});
            // Half of the time the field is left open and undo is tapped on top of it.
            return Below(2) ? Press(Key::Enter, false) : TapIfThere("undo");
        case 5:
            TapIfThere(OneOf({"Color", "Color", "Snow", "Speed", "Type"}));
            return Below(2) ? TapIfThere(OneOf({"Red", "Teleport", "Off"})) : Shortcut();
        case 6: return Shortcut();
        default: return TapIfThere(OneOf({"Copy", "delete", "undo", "redo", "Unselect"}));
        }
    }

private:
    // The fixed seed repeats the same sequence in each run, so the action number in a failure
    // message leads back to the same action.
    std::mt19937 _random{7};
};

TEST_F(RandomEditing, NeverFaultsAndEveryChangeCanBeUndone) {
    const LogCapture log;
    auto& undo = *UndoSystem::Undo::Instance;
    bool restored = false;
    // Tells when the action was itself an undo or a redo. Its change is not a new step, so undoing
    // once more would not lead back to the document before it.
    undo.OnAfterPerformed.Subscribe(undo, [&restored] { restored = true; });
    int checked = 0;
    for (int action = 0; action < 3000; ++action) {
        const std::string before = Document();
        restored = false;
        Act();
        const std::string after = Document();
        // Not after each one, for an undo takes the selection with it.
        if (restored || after == before || Below(3) != 0)
            continue;
        // Leaving a field, and a shortcut during a drag, are steps of their own.
        int steps = 0;
        // Allows two undos. If the document still differs, steps becomes 3 and the loop ends, and
        // the assertion below fails. After a success, steps is the number of undos made, and the
        // redo loop repeats just as many.
        while (Document() != before && ++steps <= 2)
            undo.PerformUndo();
        ASSERT_EQ(Document(), before) << "action " << action;
        while (steps-- > 0)
            undo.PerformRedo();
        ASSERT_EQ(Document(), after) << "action " << action;
        game.Frame();
        // The undos took the selection, so a random tap offers the next actions something to work
        // on again.
        game.Tap(InView());
        ++checked;
    }
    // Guards the test itself: with most actions skipped above, it could otherwise pass without
    // having checked much.
    EXPECT_GT(checked, 100);
    EXPECT_EQ(log.Errors(), 0);
}

} // namespace
