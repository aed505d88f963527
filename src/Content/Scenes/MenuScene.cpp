#include "App/GameMode.h"
#include "App/Loading/AsyncSceneLoader.h"
#include "App/ProjectKeys.h"
#include "App/SceneNames.h"
#include "Content/Scenes/SceneBuilders.h"
#include "Content/Screens/Theme.h"
#include "Engine/Multiplayer/Network.h"
#include "Engine/Render/Camera.h"
#include "Platform/Prefs.h"

using namespace Theme;
using namespace ProjectKeys;

void BuildMenuScene() {
    Object::Create("Camera").Add<Camera>();
    AddMenuButton(AddScreen("Menu").content, "play", "Play").At(Anchor::CENTER).OnClick([] {
        Network::SetOffline(true);
        Network::CreateRoom(
            "Level", {.properties = {{GAME_MODE_KEY, GameMode::Infinity},
                                     {MAP_OBJECTS_INDEX_KEY, 0},
                                     {CURRENT_LEVEL_KEY, Prefs::GetInt(LEVEL_EASY_KEY, 1)}}});
        AsyncSceneLoader::Load(SceneNames::RACE);
    });
}
