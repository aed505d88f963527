#include "Vurevo/Menu/MenuManager.h"

#include "App/Loading/AsyncSceneLoader.h"
#include "App/ProjectKeys.h"

using namespace ProjectKeys;

namespace {

RoomPropertyList RoomFor(const char* scene, GameMode mode, VurevoMode reach) {
    return {{MAP_KEY, scene}, {GAME_MODE_KEY, mode}, {VUREVO_MODE_KEY, reach}};
}

const char* FirstSceneOf(GameMode mode) {
    switch (mode) {
    case GameMode::Infinity:
    case GameMode::CustomMap: return SceneNames::RACE;
    case GameMode::FreeDrive: return SceneNames::CITY;
    default: return SceneNames::LOBBY;
    }
}

// The loader ignores a request while the curtain of the last one is still opening.
Routine LoadWhenFree(const char* scene) {
    co_await Wait::Until([] { return !AsyncSceneLoader::IsLoading(); });
    SessionManager::LoadLevel(scene);
}

} // namespace

void MenuManager::OnInstalled() {
    Network::OnJoinedLobby.Subscribe(*this, [this] { _setup.loadingScreen->SetActive(false); });
    Network::OnConnected.Subscribe(*this, &MenuManager::OnConnected);
    Network::OnJoinedRoom.Subscribe(*this, &MenuManager::OnJoinedRoom);
    SessionManager::OnFailed.Subscribe(*this, &MenuManager::OnFailed);
}

// The mode buttons need a ready client, and without a server only an offline one is.
void MenuManager::GoOffline() {
    Start(SessionManager::Instance->Reconnect(true));
    if (!Network::IsConnected())
        Network::SetOffline(true);
}

void MenuManager::EnterFreeDrive() {
    Network::SetOffline(false);
    Start(Await(SessionManager::Instance->JoinOrCreateVurevoFreeDrive(
        RoomFor(SceneNames::CITY, GameMode::FreeDrive, VurevoMode::Vurevo))));
}

void MenuManager::CreateVurevoInfinity() {
    Network::SetOffline(false);
    Start(Await(SessionManager::Instance->CreateRoom(
        RoomFor(SceneNames::RACE, GameMode::Procedural, VurevoMode::Vurevo))));
}

void MenuManager::EnterInfinityOffline() {
    Start(Await(SessionManager::Instance->CreateRoomOffline(
        RoomFor(SceneNames::RACE, GameMode::Procedural, VurevoMode::Offline))));
}

void MenuManager::EnterInfinityLevels(int mapObjectsIndex, int currentLevel) {
    RoomPropertyList room = RoomFor(SceneNames::RACE, GameMode::Infinity, VurevoMode::Offline);
    room.push_back({MAP_OBJECTS_INDEX_KEY, mapObjectsIndex});
    room.push_back({CURRENT_LEVEL_KEY, currentLevel});
    Start(Await(SessionManager::Instance->CreateRoomOffline(std::move(room))));
}

void MenuManager::OpenVurevoInfinity() {
    _setup.infinityRoomList->SetActive(true);
    _setup.playChoise->SetActive(false);
    Start(Await(SessionManager::Instance->JoinLobby()));
}

void MenuManager::BackToMenu() {
    _setup.infinityRoomList->SetActive(false);
    _setup.playChoise->SetActive(true);
    GoOffline();
}

// Going offline also leaves the room, and ends the session's waits. Once the room's scene is on
// its way, it is too late: the curtain covers the menu.
void MenuManager::CancelWait() {
    if (AsyncSceneLoader::IsLoading())
        return;
    _setup.loadingScreen->SetActive(false);
    if (_setup.infinityRoomList->IsActiveSelf())
        BackToMenu();
    else
        GoOffline();
}

void MenuManager::OpenConstructor() {
    Network::Disconnect();
    Network::SetOffline(true);
    Start(LoadWhenFree(SceneNames::EDITOR));
}

Routine MenuManager::Await(Task<bool> request) {
    _setup.loadingScreen->SetActive(true);
    bool sent = false;
    try {
        sent = co_await request;
    } catch (const std::exception& exception) {
        Log::Exception("a menu action", exception);
    }
    if (!sent)
        OnFailed();
}

// After a refusal the client is still in the lobby, and the list stays current. A lost
// connection takes it out.
void MenuManager::OnFailed() {
    _setup.loadingScreen->SetActive(false);
    if (Network::CurrentState() == Network::State::InLobby)
        return;
    if (_setup.infinityRoomList->IsActiveSelf())
        BackToMenu();
    else
        GoOffline();
}

// A connection that broke and came back is no longer in the lobby, and the list has gone stale.
void MenuManager::OnConnected() {
    if (!_setup.infinityRoomList->IsActiveSelf() || _setup.loadingScreen->IsActiveSelf() ||
        Network::IsOffline())
        return;
    _setup.infinityRoomList->SetActive(false);
    OpenVurevoInfinity();
}

void MenuManager::OnJoinedRoom() {
    if (Network::IsMaster())
        Start(LoadWhenFree(
            FirstSceneOf(Network::RoomProperties().Get(GAME_MODE_KEY, GameMode::Procedural))));
}
