/*
 * Brings the game to a chosen place without playing through the interface. Levels go through the
 * menu's manager, while courses, maps and the city open an offline room with properties that say
 * what to race. Apart from TakeTodaysReward, which only writes a preference, each shortcut starts
 * the change and then plays frames until the scene is there, and the Start functions wait for the
 * car as well.
 */
#include "Shortcuts.h"

#include "App/GameMode.h"
#include "App/Loading/AsyncSceneLoader.h"
#include "App/ProjectKeys.h"
#include "App/Rewards/EverydayReward.h"
#include "App/SceneNames.h"
#include "Engine/Multiplayer/Network.h"
#include "Engine/Ui/Queries.h"
#include "Platform/Prefs.h"
#include "Race/Course/MapContainerManager.h"
#include "Vehicle/VehicleScene.h"
#include "Vurevo/Menu/MenuManager.h"
#include "Vurevo/Session/SessionManager.h"

using namespace ProjectKeys;

namespace {

// The scene comes first, so that a car still active in the scene being left is not taken for the
// new one.
void WaitForCar(Playthrough& game, const char* scene) {
    game.WaitForScene(scene);
    game.WaitUntil("the car", [] { return VehicleScene::ActiveVehicle() != nullptr; });
}

// Past the lobby: the race's own scene is asked for before the room exists.
void OpenOfflineRoom(Net::Properties properties, const char* scene) {
    properties.Set(MAP_KEY, scene);
    properties.Set(VUREVO_MODE_KEY, VurevoMode::Offline);
    Network::Disconnect();
    // Has to come before CreateRoom, so that the room is made offline and needs no server.
    Network::SetOffline(true);
    AsyncSceneLoader::Load(scene, true);
    Network::CreateRoom("Playtest", {.properties = std::move(properties)});
}

void StartOfflineRace(Playthrough& game, Net::Properties properties,
                      const char* scene = SceneNames::RACE) {
    OpenOfflineRoom(std::move(properties), scene);
    WaitForCar(game, scene);
}

} // namespace

void TakeTodaysReward() {
    Prefs::SetString(EVERYDAY_REWARD_LAST_PREF, EverydayReward::FormatTime(Clock::Calendar()));
}

void GoToMenu(Playthrough& game) {
    game.WaitForScene(SceneNames::MENU);
    // If the button cannot be tapped once the menu is open, there is nothing to get past and the
    // tap is left out. Tap by name would wait for it and time out.
    if (Ui::FindTarget("Go").state == Ui::Target::State::Ready)
        game.Tap("Go");
}

void ExitToMenu(Playthrough& game) {
    SessionManager::Instance->ExitToMenu();
    game.WaitForScene(SceneNames::MENU);
}

void StartLevel(Playthrough& game, Series series, int level) {
    // The series crosses over as its number, Easy as 0 and Medium as 1, so the order of the enum
    // matters. The menu's manager has to exist by now.
    MenuManager::Instance->EnterInfinityLevels(int(series), level);
    WaitForCar(game, SceneNames::RACE);
}

void StartCourse(Playthrough& game, int seed, int pieces) {
    StartOfflineRace(game, {{GAME_MODE_KEY, GameMode::Procedural},
                            {GENERATION_SEED_KEY, seed},
                            {PROPS_COUNT_KEY, pieces}});
}

void OpenMap(Playthrough& game, const Path& file) {
    // Read before anything else, so that a file that cannot be read throws while the current
    // session is still untouched.
    const std::optional<Bytes> content = Files::Read(file);
    if (!content)
        throw std::runtime_error("cannot read " + file.string());
    OpenOfflineRoom({{GAME_MODE_KEY, GameMode::CustomMap},
                     {MAP_NAME_KEY, file.stem().string()},
                     {MAP_FILE_NAME_KEY, file.stem().string()}},
                    SceneNames::RACE);
    // Filled in before WaitForScene starts playing frames, so that the map is in place while the
    // scene comes up.
    MapContainer::MapContainerManager::mapContent = *content;
    MapContainer::MapContainerManager::filePath = file;
    game.WaitForScene(SceneNames::RACE);
}

void StartMap(Playthrough& game, const Path& file) {
    OpenMap(game, file);
    // The scene is already there after OpenMap, so this comes down to the wait for the car. A map
    // that cannot be raced ends in a timeout here.
    WaitForCar(game, SceneNames::RACE);
}

void StartFreeDrive(Playthrough& game) {
    StartOfflineRace(game, {{GAME_MODE_KEY, GameMode::FreeDrive}}, SceneNames::CITY);
}
