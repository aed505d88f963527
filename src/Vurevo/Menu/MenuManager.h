// Turns the menu's buttons into rooms, and sends a room that this client has made to its first
// scene.
#pragma once

#include "App/GameMode.h"
#include "Vurevo/Session/SessionManager.h"

class MenuManager : public SceneService<MenuManager> {
public:
    struct Setup {
        Ref<Object> infinityRoomList;
        Ref<Object> loadingScreen;
        Ref<Object> playChoise;
    };

    explicit MenuManager(Setup setup) : _setup(std::move(setup)) {}

    void EnterFreeDrive();
    // These two lead to the lobby, where a map chosen in the library makes it a custom-map race.
    void CreateVurevoInfinity();
    void EnterInfinityOffline();
    void EnterInfinityLevels(int mapObjectsIndex, int currentLevel);

    // Opens the room list, and leaves it.
    void OpenVurevoInfinity();
    void BackToMenu();
    // The player will wait no longer for the server, or for a room: back to the menu, offline.
    void CancelWait();

    void OpenConstructor();

private:
    void OnInstalled() override;
    void OnFirstFrame() override { GoOffline(); }

    // Shows the loading screen until the request has failed, or what it asked for has come.
    Routine Await(Task<bool> request);
    void OnFailed();
    void OnConnected();
    void OnJoinedRoom();
    void GoOffline();

    Setup _setup;
};
