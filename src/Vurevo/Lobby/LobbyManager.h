// The ready check and the start. Once everybody is ready the master names a moment of the shared
// clock, every device counts down from it, and the master then takes the room to the race.
#pragma once

#include "Engine/Multiplayer/NetView.h"
#include "Engine/Ui/TextField.h"
#include "Vurevo/Lobby/LobbyCarSpawner.h"
#include "Vurevo/Lobby/LobbySettings.h"
#include "Vurevo/Lobby/LobbyWidgets.h"

// Seconds in which the announcement of a start reaches the slowest player.
float StartDelay(int worstPingMs);

// Beside a scene's NetView.
class LobbyManager final : public Component {
public:
    struct Setup {
        Ref<ReadyButton> readyButton;
        Ref<StartTimer> timer;
        Ref<LobbyMapLoader> mapLoader;
        Ref<LobbySettings> lobbySettings;
        Ref<LobbyCarSpawner> lobbyCarSpawner;
        Ref<Ui::TextField> seed;
    };

    explicit LobbyManager(Setup setup) : _setup(std::move(setup)) {}

    // The master publishes its mode, seed and map.
    void UpdateRoomProps();
    void DrawSeed();

private:
    void OnCreate() override;
    void OnFirstFrame() override { DrawSeed(); }

    bool WantsCustomMap() const;
    // The master's own file, or the one that the room has from an earlier master.
    bool HasMap() const;
    void TakeOver();
    // False when the chosen map cannot be read.
    bool PublishRace();
    static bool EveryoneReady();
    void CheckReady();
    void EndedCount();
    Routine CountDownAfter(double seconds);
    Routine LoadRace();

    void StartTimerNet(double startTime);
    void StopTimerNet();
    void ClearReady();

    Setup _setup;
    Ref<NetView> _view;
    RoutineId _startDelay{};
    bool _counting = false;
    bool _needToCheckReady = true;
    // The room's map, from the master that left, until this one chooses another.
    bool _keepsRoomsMap = false;
};
