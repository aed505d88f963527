#include "App/Loading/AsyncSceneLoader.h"

#include "App/Loading/AnimationController.h"
#include "App/ProjectKeys.h"
#include "App/SceneNames.h"
#include "Engine/Assets/Scenes.h"
#include "Engine/Multiplayer/Network.h"
#include "Engine/Render/Renderer.h"

namespace {
constexpr std::string_view SCENE_KEY = Net::LOADED_SCENE_KEY;
constexpr double PAUSE_BEFORE_LOAD = 0.1;
constexpr double PAUSE_AFTER_LOAD = 0.25;
} // namespace

AsyncSceneLoader::AsyncSceneLoader(AnimationController* curtain) : _curtain(curtain) {}

void AsyncSceneLoader::Load(std::string_view sceneName, bool forceReload) {
    AsyncSceneLoader* loader = Instance ? Instance.Get() : Object::Find<AsyncSceneLoader>();
    if (!loader)
        return Log::Error(
            "There is no AsyncSceneLoader instance in scene. Please add one to your first scene.");
    loader->Request(sceneName, forceReload);
}

void AsyncSceneLoader::OnInstalled() {
    if (!_isLoading)
        Reset();
    Network::OnJoinedRoom.Subscribe(*this, [this] {
        _joinedMode =
            Network::RoomProperties().Get(ProjectKeys::GAME_MODE_KEY, GameMode::Procedural);
        FollowMaster();
    });
    Network::OnRoomPropertiesChanged.Subscribe(*this, [this](const auto&) { FollowMaster(); });
}

void AsyncSceneLoader::Reset() {
    _isLoading = false;
    _startAnimationEnded = false;
    if (_curtain)
        _curtain->GetObject().SetActive(false);
    if (std::exchange(_masterMovedOn, false)) {
        Network::SetQueuePaused(false);
        FollowMaster();
    }
}

void AsyncSceneLoader::Request(std::string_view sceneName, bool forceReload) {
    if (_isLoading || (sceneName == Scenes::ActiveName() && !forceReload))
        return;
    // The name may be another player's, and the curtain would never open again.
    if (!Scenes::Exists(sceneName))
        return Log::Error("There is no scene {:?} to load", sceneName.substr(0, 100));

    _isLoading = true;
    if (Network::IsMaster())
        Network::SetRoomProperties({{SCENE_KEY, sceneName}});
    Network::Flush();
    Network::SetQueuePaused(true);
    Start(LoadBehindCurtain(std::string(sceneName)));
}

Routine AsyncSceneLoader::LoadBehindCurtain(std::string sceneName) {
    if (_curtain)
        _curtain->Close();
    co_await Wait::Until([this] { return _startAnimationEnded || !_curtain; });
    co_await Wait::RealSeconds(PAUSE_BEFORE_LOAD);

    Log::Info("Loading level: {}", sceneName);
    Network::LoadLevel(sceneName);
    co_await Wait::Until([] { return Network::LevelLoadingProgress() == 1; });
    Network::SetQueuePaused(_masterMovedOn);

    // Whatever the new scene may show later has its shaders made now, and once more for what has
    // come in the meantime, so that none stalls a frame of play.
    Renderer::PrepareScene();
    co_await Wait::RealSeconds(PAUSE_AFTER_LOAD);
    Renderer::PrepareScene();
    if (_curtain)
        _curtain->Open();
    else
        Reset();
}

bool AsyncSceneLoader::LeadsTo(GameMode mode, std::string_view sceneName) {
    switch (mode) {
    case GameMode::FreeDrive: return sceneName == SceneNames::CITY;
    case GameMode::Infinity: return sceneName == SceneNames::RACE;
    default: return sceneName == SceneNames::LOBBY || sceneName == SceneNames::RACE;
    }
}

// The mode is the one the room had when this client joined: a lobby's master may switch between
// the lobby's two modes, which lead to the same scenes, but not turn a free drive into a race.
void AsyncSceneLoader::FollowMaster() {
    const auto scene = Network::RoomProperties().Get<std::string>(SCENE_KEY);
    if (Network::IsMaster() || !scene)
        return;
    if (!LeadsTo(_joinedMode, *scene)) {
        Log::Warning("The master named the scene {:?}, which this room does not lead to",
                     scene->substr(0, 100));
        return OnStrayScene.Raise(*scene);
    }
    if (*scene == Scenes::ActiveName())
        return;
    if (!_isLoading)
        return Request(*scene, false);
    // What follows is meant for the master's new scene, which is loaded after this one.
    _masterMovedOn = true;
    Network::SetQueuePaused(true);
}
