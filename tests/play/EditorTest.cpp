#include "App/SceneNames.h"
#include "Map/Elements/ConstructorManager.h"
#include "Map/Elements/Element.h"
#include "Platform/Screen.h"
#include "PlayTest.h"
#include "Race/Checkpoints/CheckpointManager.h"
#include "Support/FileDialog.h"
#include "Support/LogCapture.h"
#include "Support/Near.h"
#include "Vehicle/VehicleController.h"
#include "Vehicle/VehicleScene.h"

#include <fmt/format.h>

using namespace MapConstructor;

namespace {

class Editor : public PlayTest {
protected:
    Editor() {
        GoToMenu(game);
        game.Tap("Map editor");
        game.WaitForScene(SceneNames::EDITOR);
    }

    void Tap(std::initializer_list<std::string_view> widgets) {
        for (const std::string_view widget : widgets)
            game.Tap(widget);
        game.Frame();
    }

    void Fill(std::string_view field, std::string text) {
        game.Tap(field);
        game.Send(TextEvent{std::move(text)});
        game.Send(KeyEvent{Key::Enter, true});
        game.Send(KeyEvent{Key::Enter, false});
    }

    void Place(const std::string& group, std::string_view tile, Vec3 position) {
        Tap({"element.group." + group, tile});
        for (int axis = 0; axis < 3; ++axis)
            Fill(fmt::format("Position (xyz) {}", "xyz"[axis]), fmt::to_string(position[axis]));
    }

    static std::string Document() { return ConstructorManager::Instance->GetMapData().ToJson(); }
    static Pose Newest() {
        return ConstructorManager::Instance->Elements().back()->GetObject().WorldPose();
    }
    static Vec2 Middle() { return Vec2(Screen::Size()) / 2.0f; }

    // With the selected element under the middle of the screen.
    Pose DragWith(std::string_view tool) {
        Tap({tool});
        game.Send(PointerEvent{0, PointerEvent::Phase::Down, Middle()});
        for (const Vec2 offset : {Vec2(20, 0), Vec2(30, 0), Vec2(30, 15), Vec2(30, 30)})
            game.Send(PointerEvent{0, PointerEvent::Phase::Move, Middle() + offset});
        game.Send(PointerEvent{0, PointerEvent::Phase::Up, Middle() + Vec2(30, 30)});
        return Newest();
    }

    void UndoAndSelectAgain() {
        Tap({"undo"});
        game.Tap(Middle());
    }
};

TEST_F(Editor, EachToolChangesWhatItShouldAndIsUndone) {
    Place("blocks", "Big Cube", {-20, -10, 0});
    const Pose placed = Newest();
    const std::string before = Document();

    // The camera looks mostly along x, so that is the normal of the plane.
    const Vec3 inPlane = DragWith("cursor-move").position - placed.position;
    EXPECT_EQ(inPlane.x, 0);
    EXPECT_GT(inPlane.y, 0.3f);
    EXPECT_GT(inPlane.z, 0.3f);
    const std::string moved = Document();
    Tap({"undo", "redo"});
    EXPECT_EQ(Document(), moved);
    UndoAndSelectAgain();

    const Vec3 onAxis = DragWith("swap-horizontal").position - placed.position;
    EXPECT_GT(onAxis.z, 0.3f);
    EXPECT_EQ(onAxis, Vec3(0, 0, onAxis.z));
    UndoAndSelectAgain();

    for (const std::string_view tool : {"rotate-right", "rotate-3d"}) {
        const Pose turned = DragWith(tool);
        EXPECT_EQ(turned.position, placed.position);
        EXPECT_TRUE(Near(turned.Right(), Axis::RIGHT));
        EXPECT_NEAR(turned.Up().y, std::cos(45 * DEG_TO_RAD), 0.01f) << tool;
        UndoAndSelectAgain();
    }
    EXPECT_EQ(Document(), before);

    Tap({"Copy"});
    EXPECT_EQ(ConstructorManager::Instance->Elements().size(), 2u);
    Tap({"delete"});
    EXPECT_EQ(Document(), before);
}

TEST_F(Editor, BuildsAMapThatIsTestDrivenSavedImportedAndRaced) {
    const LogCapture log;
    Place("roads", "Road 160", {0, 0, 0});
    Tap({"Color", "Blue"});
    Place("roads", "Road 160", {0, 0, 160});
    Place("ramps", "Small Wedge", {0, 0, 90});
    Place("race", "Boost Pad", {0, 0, 30});
    Place("hazards", "Swinging Ball", {0, 0, 300});
    for (const float z : {5.0f, 70.0f, 240.0f})
        Place("race", "Checkpoint Gate", {0, 0, z});
    Tap({"Map details"});
    Fill("Name", "Hop");
    Tap({"Close"});
    const std::string built = Document();

    Tap({"Test drive"});
    game.WaitUntil("the car", [] { return VehicleScene::ActiveVehicle() != nullptr; });
    game.Send(KeyEvent{Key::Up, true});
    game.WaitUntil("the ramp",
                   [] { return VehicleScene::ActiveVehicle()->GetObject().Position().y > 1.5f; });
    game.Send(KeyEvent{Key::Up, false});
    Tap({"Stop"});
    game.WaitUntil("the car to go", [] { return !VehicleScene::ActiveVehicle(); });
    EXPECT_EQ(Document(), built);

    const TempFolder outside;
    WillPick(outside / "Hop.gmf");
    Tap({"Save"});
    game.WaitUntil("the file", [&] { return std::filesystem::exists(outside / "Hop.gmf"); });
    Tap({"Back", "Leave"});
    game.WaitForScene(SceneNames::MENU);
    Tap({"Maps", "Import"});
    Tap({"Hop", "Play", "Offline", "Ready"});
    game.WaitForScene(SceneNames::RACE);
    game.WaitUntil("the car", [] { return VehicleScene::ActiveVehicle() != nullptr; });
    DriveRace(game);
    EXPECT_TRUE(Checkpoints::CheckpointManager::Instance->IsFinished());
    EXPECT_EQ(log.Errors(), 0);
}

} // namespace
