/*
 * Builds the free-drive scene: the city with its starting places, a camera, a respawn point that
 * knows the junctions, the managers of the drive and the display over it. The starting places come
 * first because the camera's pose and the SpawnManager both take them.
 */
#include "App/Graphics/CameraPostProcessing.h"
#include "App/Interface/CameraState.h"
#include "App/Music/MusicManager.h"
#include "Content/City/City.h"
#include "Content/City/CityPlan.h"
#include "Content/Editor/Drone.h"
#include "Content/Scenes/SceneBuilders.h"
#include "Content/Screens/ChatPanel.h"
#include "Content/Screens/RaceHud.h"
#include "Engine/Render/Camera.h"
#include "Race/Checkpoints/CheckpointManager.h"
#include "Race/Respawn/FreeDriveArea.h"
#include "Race/Respawn/OutsideMap.h"
#include "Race/Respawn/Respawner.h"
#include "Race/Respawn/SpawnManager.h"
#include "Vehicle/Cameras/ChaseCamera.h"

using namespace Checkpoints;

namespace {
constexpr float MUSIC_WHILE_CRUISING = 0.85f;
}

void BuildCityScene() {
    Object::Create("Environment").Add<Environment>(Atmosphere::Night());
    Object& city = Object::Create("City", BuildCity);
    std::vector<Ref<Object>> spawnPoints;
    for (const Pose& place : CityPlan::StartingPlaces())
        spawnPoints.emplace_back(city.AddChild("Spawn Point", place));

    Object& camera = Object::Create("Camera");
    // The offset is in the spawn point's own frame: 5 up, 10 back and tilted by 8 degrees. back()
    // needs StartingPlaces() to yield at least one pose.
    camera.SetLocalPose(spawnPoints.back()->WorldPose() * Pose{{0, 5, -10}, FromEuler({8, 0, 0})});
    camera.Add<CameraState::CameraStateManager>(camera.Add<Camera>());
    camera.Add<CameraPostProcessing>();
    camera.Add<ChaseCamera>();

    Object& respawnPoint = Object::Create("Respawn Point");
    respawnPoint.Add<FreeDriveArea>(CityPlan::Junctions());

    Object& drive = Object::Create("Free Drive");
    drive.Add<MusicToken>(MUSIC_WHILE_CRUISING);
    // The respawn point is an object of its own here, not a place on a grid.
    drive.Add<CheckpointManager>(respawnPoint);
    drive.Add<Respawner>();
    drive.Add<OutsideMapManager>();
    drive.Add<SpawnManager>(spawnPoints).waitsForCourse = false;

    const Hud hud = AddHud();
    AddSpectatorDrone(hud);
    AddChat(hud);
    AddPausePanel(hud, "race.respawnInCity");
}
