/*
 * Carries each choice on the master's panel into the room and sets the control to the value used
 * without raising its event again. OnCreate wires the controls and, on the master, pushes the
 * starting values. TakeOver does the same with the room's values when this device becomes the
 * master. Mode and piece count travel as room properties, capacity and access through their own
 * network calls.
 */
#include "Vurevo/Lobby/LobbySettings.h"

#include "App/ProjectKeys.h"
#include "Engine/Multiplayer/Network.h"

using namespace ProjectKeys;

void LobbySettings::OnCreate() {
    _setup.gameModeDropdown->OnChanged.Subscribe(*this, &LobbySettings::SetGameMode);
    _setup.roomOpen->OnValueChanged.Subscribe(*this, &LobbySettings::SetRoomOpen);
    _setup.maxPlayersSlider->OnChanged.Subscribe(*this, &LobbySettings::SetMaxPlayers);
    _setup.propsCountSlider->OnChanged.Subscribe(*this, &LobbySettings::SetPropsCount);
    if (!Network::IsMaster())
        return;
    SetGameMode(int(LobbyMapLoader::IsMapLoaded() ? GameMode::CustomMap : GameMode::Procedural));
    // No notification is needed, because roomOpenMode starts as Open.
    _setup.roomOpen->SetValueWithoutNotify(int(OpenMode::Open));
    SetMaxPlayers(_setup.maxPlayersSlider->Value());
    SetPropsCount(_setup.propsCountSlider->Value());
    _setup.mapLoader->Select();
}

// The heir's panel shows what the room has, so that the race is the one everybody agreed on.
bool LobbySettings::TakeOver(bool hasRoomMap) {
    if (!Network::IsMaster())
        return true;
    const Net::Properties& room = Network::RoomProperties();
    // A room without a mode property falls back to this device's own gameMode.
    GameMode mode = room.Get<GameMode>(GAME_MODE_KEY).value_or(gameMode);
    const bool keepsMap = mode != GameMode::CustomMap || hasRoomMap;
    if (!keepsMap)
        mode = GameMode::Procedural;
    // The setters publish as well as show, so a fallback to Procedural reaches the other players
    // too.
    SetGameMode(int(mode));
    SetMaxPlayers(float(Network::CurrentRoom()->settings.capacity));
    SetPropsCount(float(room.Get(PROPS_COUNT_KEY, MIN_PROPS_COUNT)));
    // Whether it would have opened at the start cannot be told from a room that is open.
    if (!Network::CurrentRoom()->settings.open) {
        roomOpenMode = OpenMode::Closed;
        _setup.roomOpen->SetValueWithoutNotify(int(roomOpenMode));
    }
    return keepsMap;
}

void LobbySettings::SetGameMode(int value) {
    if (!Network::IsMaster())
        return;
    gameMode = GameMode(value);
    _setup.gameModeDropdown->SetValueSilently(value);
    Network::SetRoomProperties({{GAME_MODE_KEY, gameMode}});
    _setup.courseOptions->SetActive(gameMode == GameMode::Procedural);
    _setup.mapSelector->SetActive(gameMode == GameMode::CustomMap);
}

void LobbySettings::SetMaxPlayers(float value) {
    // Clamping comes before the cut to a whole number, so 0.4 becomes 1 and not 0. The slider
    // moves only if the capacity call reports success.
    const int maxPlayers = int(std::clamp<float>(value, 1, MAX_PLAYERS_TOTAL));
    if (Network::SetRoomCapacity(maxPlayers))
        _setup.maxPlayersSlider->SetValueSilently(float(maxPlayers));
}

void LobbySettings::SetPropsCount(float value) {
    if (!Network::IsMaster())
        return;
    // A value of 10 becomes 15, the lower limit.
    const int propsCount =
        int(std::clamp<float>(value, MIN_PROPS_COUNT, MAX_OBJECT_COUNT_INFINITY));
    _setup.propsCountSlider->SetValueSilently(float(propsCount));
    Network::SetRoomProperties({{PROPS_COUNT_KEY, propsCount}});
}

void LobbySettings::SetRoomOpen(int value) {
    roomOpenMode = OpenMode(value);
    ApplyOpenMode(false);
}

void LobbySettings::ApplyOpenMode(bool starting) const {
    // The two cases differ only for CloseOnStart, which is open before the start and closed from
    // it on. Stopping a count applies the first case again, which reopens such a room.
    const bool open = starting ? roomOpenMode == OpenMode::Open : roomOpenMode != OpenMode::Closed;
    Network::SetRoomAccess(open, open);
}
