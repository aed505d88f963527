/*
 * Builds the race: the start platform with its grid, one object with the managers of the race, and
 * the display. The course is not laid here; MapGenerator and GenerationManager get the keys of the
 * gate, the finish plate and the pieces, along with the start object. The finish screen is added
 * last, since it takes the builder, the generator, the display and the table of players.
 */
#include "App/Graphics/CameraPostProcessing.h"
#include "App/Interface/CameraState.h"
#include "App/Music/MusicManager.h"
#include "Content/Editor/Drone.h"
#include "Content/Elements/Props.h"
#include "Content/Scenes/SceneBuilders.h"
#include "Content/Screens/ChatPanel.h"
#include "Content/Screens/FinishScreen.h"
#include "Content/Track/Gate.h"
#include "Content/Track/PieceSets.h"
#include "Content/Track/StartAndFinish.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Assets/Strings.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Environment.h"
#include "Race/Checkpoints/CheckpointManager.h"
#include "Race/Course/GenerationManager.h"
#include "Race/Course/MapContainerManager.h"
#include "Race/Course/SaveFromRoom.h"
#include "Race/Finish/MoneyCounter.h"
#include "Race/Places/RacePlaceManager.h"
#include "Race/Places/RaceTimer.h"
#include "Race/Respawn/OutsideMap.h"
#include "Race/Respawn/Respawner.h"
#include "Race/Respawn/SpawnManager.h"
#include "Vehicle/Cameras/ChaseCamera.h"

using namespace Checkpoints;

namespace {

constexpr float MUSIC_WHILE_RACING = 0.7f;

void AddCamera() {
    // Over the grid, until there is a car to follow.
    Object& camera = Object::Create("Camera");
    camera.SetLocalPose({{0, 6, -52}, FromEuler({10, 0, 0})});
    camera.Add<CameraState::CameraStateManager>(camera.Add<Camera>());
    camera.Add<CameraPostProcessing>();
    camera.Add<ChaseCamera>();
}

// Returns the places of the starting grid.
std::vector<Ref<Object>> AddStartPlatform(Object& start) {
    // The platform and the grid places are children of the same object, so they stay together if
    // it is moved.
    Assets::Instantiate(StartAndFinish::START_PLATFORM, &start);
    std::vector<Ref<Object>> spawnPoints;
    for (const Pose& place : StartAndFinish::GridPlaces())
        spawnPoints.emplace_back(start.AddChild("Spawn Point", place));
    return spawnPoints;
}

// SaveFromRoom is put on the button's own object, so it lasts as long as the button that calls it.
void AddSaveMapButton(const Theme::Widget<>& pausePanel) {
    auto button = Theme::AddButton(pausePanel, "content-save", Strings::Get("race.saveMap"));
    button.OnClick(button.GetObject().Add<SaveFromRoom>(), &SaveFromRoom::SaveFile);
}

} // namespace

void BuildRaceScene() {
    Object::Create("Environment").Add<Environment>();
    AddCamera();
    Props::AddManagers();
    Object& start = Object::Create("Start");
    const std::vector<Ref<Object>> spawnPoints = AddStartPlatform(start);

    Object& race = Object::Create("Race");
    race.Add<MusicToken>(MUSIC_WHILE_RACING);
    // Respawning gets the first place of the grid, so GridPlaces() must not be empty.
    race.Add<CheckpointManager>(spawnPoints.front());
    race.Add<Respawner>();
    race.Add<OutsideMapManager>();
    race.Add<RaceTimer::RaceTimerManager>();
    race.Add<RaceTimer::ResetsCounter>();
    race.Add<MoneyCounter>();
    race.Add<MapContainer::MapContainerManager>();
    auto& generator =
        race.Add<MapGenerator>(MapGenerator::Setup{Gate::KEY, StartAndFinish::FINISH_PLATE, start});
    // The setup is evaluated before the call, so the ConstructorManager is already on the object
    // when the GenerationManager is added. levelObjects holds the piece keys in the order of KEYS.
    auto& builder = race.Add<GenerationManager>(GenerationManager::Setup{
        .generator = generator,
        .constructorManager = race.Add<MapConstructor::ConstructorManager>(),
        .levelObjects = {PieceSets::KEYS.begin(), PieceSets::KEYS.end()}});
    // The city sets waitsForCourse to false on this manager; here it keeps its default, as there
    // is a course to wait for.
    race.Add<SpawnManager>(spawnPoints);
    race.Add<RacePlace::RacePlaceManager>();

    const Hud hud = AddHud();
    AddPlace(hud);
    AddCheckpointCount(hud);
    AddCompass(hud, true);
    AddSpectatorDrone(hud);
    Object& playersTable = AddPlayersTable(hud);
    AddChat(hud);
    AddSaveMapButton(AddPausePanel(hud));
    AddFinishScreen(builder, generator, hud, playersTable);
}
