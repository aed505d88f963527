// The game's link to the room service: it connects, watches whether the server can be reached,
// brings the player back after a lost connection, and enters and leaves rooms.
#pragma once

#include "App/SceneNames.h"
#include "Engine/Multiplayer/Network.h"
#include "Engine/Scene/Service.h"

struct RoomProperty {
    std::string key;
    Net::Value value;
    bool visibleInLobby = true;
};

// Build the list before the co_await that uses it: GCC 12 cannot do both in one expression.
using RoomPropertyList = std::vector<RoomProperty>;

class SessionManager final : public PersistentService<SessionManager> {
public:
    // How long a guest in the menu waits for the room's master to name its scene.
    static constexpr double SCENE_PATIENCE = 15;

    // The probe host has answered lately.
    static inline bool InternetAccess = false;
    // A room could not be created or joined after the request had gone out, or the server is gone.
    // The player has been told; whoever shows a loading screen should take it down.
    static inline Event<> OnFailed;

    std::string menuSceneName = SceneNames::MENU;
    std::string constructorSceneName = SceneNames::EDITOR;

    bool IsMenuOrConstructor() const;

    void Connect();
    // Drops the connection and opens another. Does nothing without one.
    Routine Reconnect(bool offlineMode);

    // These yield whether the request went out; Network's events tell what came of it. When the
    // server cannot be had within ten seconds they show a popup, go offline and yield false.
    Task<bool> CreateRoom(RoomPropertyList properties);
    Task<bool> CreateRoomOffline(RoomPropertyList properties);
    Task<bool> JoinLobby();
    Task<bool> JoinOrCreateVurevoFreeDrive(RoomPropertyList properties);

    void JoinSelectedRoom(std::string roomName);
    void ExitToMenu();
    static void LoadLevel(std::string_view level);

private:
    void OnInstalled() override;
    void OnDuplicate() override;
    void OnFirstFrame() override;

    // SessionManager.cpp
    void OnConnected();
    void OnDisconnected(Net::DisconnectCause cause);
    Routine MainReconnect();
    Routine AwaitReconnect();
    Task<bool> WaitForServer();
    static bool IsIdSettled();
    void GiveUp(Net::DisconnectCause cause);
    static void ShowAlert(std::string title, std::string text);
    // Sends a request to enter a lobby or a room, and notes that an answer is due.
    bool Request(const std::function<bool()>& send);

    // SessionRooms.cpp
    void SubscribeToRooms();
    void OnCreateRoomFailed(Net::RoomError error);
    void OnJoinedRoom();
    void OnJoinRoomFailed(Net::RoomError error);
    void ReportFailure(Net::RoomError error);
    Routine AwaitRoomScene();
    // Leaves the room, for the menu, and says why.
    void LeaveRoomFor(std::string_view reasonKey);
    Routine LeftRoomEnum();

    bool _connected = false;
    bool _reconnecting = false;
    bool _playedOnline = false;   // the last room entered was on a server
    bool _awaitingAnswer = false; // to a request of Request()
    RoutineId _reconnectRoutine{};
    RoutineId _sceneWait{};
    bool _leavingForCause = false; // the room that this client is in
    int16_t _lastErrorCode = 0;
    double _lastErrorCodeTime = -10000;
    Net::RoomOptions _roomOptions; // of the last room asked for
    int _creationRetries = 0;
    std::string _joiningRoomName;
    // Rooms that left this player waiting, or sent it where they do not go: a search passes over
    // them for as long as the game runs.
    std::vector<std::string> _misleadingRooms;
};

// On the race's pause panel.
class PauseMenu final : public Component {
public:
    void Exit() { SessionManager::Instance->ExitToMenu(); }
};
