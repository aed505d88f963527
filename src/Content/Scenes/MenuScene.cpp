#include "App/GameMode.h"
#include "App/Loading/AsyncSceneLoader.h"
#include "App/ProjectKeys.h"
#include "App/SceneNames.h"
#include "Content/Garage/GarageScreens.h"
#include "Content/Scenes/SceneBuilders.h"
#include "Content/Screens/SettingsScreen.h"
#include "Engine/Multiplayer/Network.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Render/Camera.h"
#include "Platform/Prefs.h"
#include "Vehicle/Cameras/ShowroomCamera.h"

using namespace Theme;
using namespace ProjectKeys;

void BuildMenuScene() {
    Object& eye = Object::Create("Camera");
    eye.Add<Camera>().shadowRange = 0.3f;
    Object& stand = Object::Create("Stand");
    stand.Add<BoxCollider>(Vec3(10, 1, 10), Vec3(0, -0.5f, 0));
    const Sheet menu = AddScreen("Menu");
    const auto buttons = AddColumn(menu.content).At(Anchor::LEFT);
    Object& garage =
        AddGarage(stand, eye.Add<ShowroomCamera>(), [&root = menu.root] { root.SetActive(true); });
    AddMenuButton(buttons, "car", Strings::Get("garage.title"))
        .OnClick([&garage, &root = menu.root] {
            root.SetActive(false);
            garage.SetActive(true);
        });
    AddSettingsScreen(AddMenuButton(buttons, "tune", Strings::Get("settings.title")), true);
    AddMenuButton(buttons, "play", "Play").OnClick([] {
        Network::SetOffline(true);
        Network::CreateRoom(
            "Level", {.properties = {{GAME_MODE_KEY, GameMode::Infinity},
                                     {MAP_OBJECTS_INDEX_KEY, 0},
                                     {CURRENT_LEVEL_KEY, Prefs::GetInt(LEVEL_EASY_KEY, 1)}}});
        AsyncSceneLoader::Load(SceneNames::RACE);
    });
}
