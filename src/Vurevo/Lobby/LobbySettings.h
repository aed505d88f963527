// The master's choices for the race. Each goes straight into the room, where the other players and
// the race scene read it.
#pragma once

#include "App/GameMode.h"
#include "App/Interface/ToggleGroupIndexer.h"
#include "Engine/Ui/Dropdown.h"
#include "Engine/Ui/Slider.h"
#include "Vurevo/Lobby/LobbyMapLoader.h"

class LobbySettings final : public Component {
public:
    enum class OpenMode : int32_t { Open, CloseOnStart, Closed };

    static constexpr int MIN_PROPS_COUNT = 15;

    struct Setup {
        Ref<Ui::Dropdown> gameModeDropdown;
        Ref<ToggleGroupIndexer> roomOpen;
        Ref<Ui::Slider> maxPlayersSlider;
        Ref<Ui::Slider> propsCountSlider;
        Ref<Object> mapSelector;
        Ref<Object> courseOptions; // the seed and the number of pieces
        Ref<LobbyMapLoader> mapLoader;
    };

    explicit LobbySettings(Setup setup) : _setup(std::move(setup)) {}

    GameMode gameMode = GameMode::Procedural;
    OpenMode roomOpenMode = OpenMode::Open;

    // They change the room only for the master.
    void SetGameMode(int value);
    void SetMaxPlayers(float value);
    void SetPropsCount(float value);
    void SetRoomOpen(int value);

    // Opens or closes the room as the mode says, before the start or from it on.
    void ApplyOpenMode(bool starting) const;
    // For a new master: takes the room's settings as its own. A custom map that this device does
    // not have gives way to a generated course. False then.
    bool TakeOver(bool hasRoomMap);

private:
    void OnCreate() override;

    Setup _setup;
};
