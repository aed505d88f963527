/*
 * Builds the map editor together with the test drive that runs inside the same scene. One object
 * carries the editing screen and the managers for checkpoints, respawning and bounds, and the
 * ConstructorTestManager on it switches between building and driving through SetState. The
 * subscriptions at the end tie the other parts to that switch, so they follow the objects they
 * refer to.
 */
#include "App/Graphics/CameraPostProcessing.h"
#include "App/Music/MusicManager.h"
#include "Content/Editor/EditorScreen.h"
#include "Content/Elements/Props.h"
#include "Content/Scenes/SceneBuilders.h"
#include "Content/Screens/RaceHud.h"
#include "Content/Track/StartAndFinish.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Environment.h"
#include "Map/Editor/ConstructorTestManager.h"
#include "Map/Editor/MapLoaderHelper.h"
#include "Map/Elements/RoadEnds.h"
#include "Map/Elements/Undo.h"
#include "Race/Checkpoints/CheckpointManager.h"
#include "Race/Respawn/OutsideMap.h"
#include "Race/Respawn/Respawner.h"
#include "Vehicle/Cameras/ChaseCamera.h"

using namespace Theme;
using ConstructorTester::ConstructorTestManager;

namespace {

constexpr float MUSIC_WHILE_BUILDING = 0.55f;

// Handed to the tester as a function, so the scene builder itself makes no drive camera. The pose
// is 3 above and 7 behind the first grid place, which the spawn point uses too.
void BuildCarCamera(Object& camera) {
    camera.SetLocalPose(StartAndFinish::GridPlaces().front() * Pose{{0, 3, -7}});
    camera.Add<Camera>();
    camera.Add<CameraPostProcessing>();
    camera.Add<ChaseCamera>();
}

} // namespace

void BuildEditorScene() {
    Object::Create("Environment").Add<Environment>();
    Props::AddManagers();
    Object& start = Object::Create("Start");
    Assets::Instantiate(StartAndFinish::START_PLATFORM, &start);
    // The first piece carries the road on from where the platform ends.
    start.Add<MapConstructor::RoadEnds>(std::vector<Pose>{{}},
                                        MapConstructor::RoadEnds::Beginning::None);
    Object& spawnPoint = start.AddChild("Spawn Point", StartAndFinish::GridPlaces().front());

    Object& editor = Object::Create("Editor");
    editor.Add<MusicToken>(MUSIC_WHILE_BUILDING);
    auto& checkpoints = editor.Add<Checkpoints::CheckpointManager>(spawnPoint);
    editor.Add<Checkpoints::Respawner>();
    auto& playArea = editor.Add<Checkpoints::OutsideMapManager>();
    const EditorScreen screen = AddEditorScreen(editor);

    const Hud hud = AddHud();
    // Hidden at first, since the scene opens for building; the tester gets this root along with
    // the part that is for editing only.
    hud.root.SetActive(false);
    const auto stop = AddButton(hud.buttons, "stop", Strings::Get("editor.stop"), Style::Main)
                          .Shortcut(Key::Escape);
    AddCheckpointCount(hud);
    AddCompass(hud, false);

    // The click handlers below hold this component by reference, so it has to last as long as they
    // can be called.
    auto& tester = editor.Add<ConstructorTestManager>(
        ConstructorTestManager::Setup{spawnPoint, screen.editingOnly, hud.root, BuildCarCamera});
    screen.testDrive.OnClick([&tester] { tester.SetState(true); });
    stop.OnClick([&tester] { tester.SetState(false); });
    // The file dialog may answer in the middle of a drive.
    editor.Require<MapConstructor::MapLoaderHelper>().OnReplacing.Subscribe(
        tester, [&tester] { tester.SetState(false); });
    tester.OnEnable.Subscribe(screen.controller, &MapConstructor::ElementsController::Unselect);
    // Around the map as it is driven, so that a car which leaves it comes back.
    tester.OnEnable.Subscribe(playArea, &Checkpoints::OutsideMapManager::UpdateBounds);
    auto& undo = editor.Require<MapConstructor::UndoSystem::Undo>();
    tester.OnEnable.Subscribe(undo, &MapConstructor::UndoSystem::Undo::Autosave);
    // The stop button, Escape and a replaced map share the one way out, SetState(false), so the
    // reset needs to be hooked up only here.
    tester.OnDisable.Subscribe(checkpoints, &Checkpoints::CheckpointManager::ResetCheckpoints);
    AddTestFinish(editor, tester, checkpoints, hud);
}
