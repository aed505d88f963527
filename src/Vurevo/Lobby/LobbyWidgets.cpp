/*
 * Runs the lobby's small screen parts from the properties that the network shares and from local
 * events. ReadyButton publishes the local player's state, and the free function IsReady reads it
 * back for each player when ReadyCount tallies them. StartTimer counts in a routine, reports
 * through events and switches the room's access as it starts and stops. The text widgets build
 * their strings from the network's current state on each call.
 */
#include "Vurevo/Lobby/LobbyWidgets.h"

#include "App/NicknameMarkup.h"
#include "App/ProjectKeys.h"
#include "Core/Text.h"
#include "Engine/Assets/Strings.h"
#include "Engine/Multiplayer/Network.h"
#include "Vurevo/Lobby/LobbySettings.h"

using namespace ProjectKeys;

// A player who has not yet published the property counts as not ready.
bool IsReady(const Net::Player& player) {
    return player.properties.Get(READY_KEY, false);
}

StartTimer::StartTimer(Object& visual, Ui::Label& countText, LobbySettings& lobbySettings)
    : _visual(visual), _countText(countText), _lobbySettings(lobbySettings) {}

void StartTimer::OnFirstFrame() {
    // Hides the visual at first, but leaves it up if a count began before the first frame.
    _visual->SetActive(IsRunning(_countDown));
}

void StartTimer::StartCountDown() {
    if (!Network::InRoom())
        return;
    _lobbySettings->ApplyOpenMode(true);
    _visual->SetActive(true);
    Restart(_countDown, CountDown());
}

void StartTimer::StopCountDown() {
    _lobbySettings->ApplyOpenMode(false);
    _visual->SetActive(false);
    // Ending the routine before it reaches zero keeps OnEnded from being raised.
    Stop(_countDown);
}

Routine StartTimer::CountDown() {
    // The loop ends in its body, so that zero is shown and reported too but not waited on. With
    // three waits of one second, OnEnded follows "go" at once, about three seconds after the
    // start.
    for (int secondsNow = SECONDS_TO_WAIT;; --secondsNow) {
        _countText->SetText(secondsNow > 0 ? std::to_string(secondsNow) : Strings::Get("lobby.go"));
        // Off and on again, so that it appears anew.
        _countText->GetObject().SetActive(false);
        _countText->GetObject().SetActive(true);
        OnCounted.Raise(secondsNow);
        if (secondsNow == 0)
            break;
        co_await Wait::RealSeconds(1);
    }
    OnEnded.Raise();
}

void ReadyButton::OnCreate() {
    _button->OnClick.Subscribe(*this, [this] { SetState(!_isReady); });
    ShowFace();
}

void ReadyButton::SetState(bool ready) {
    // Stores the new state and compares the old one in one step. An unchanged state publishes
    // nothing, and listeners of OnChanged already find the new value in IsReady.
    if (std::exchange(_isReady, ready) == ready)
        return;
    Network::SetLocalPlayerProperties({{READY_KEY, ready}});
    ShowFace();
    OnChanged.Raise();
}

void ReadyButton::ShowFace() const {
    _readyFace->SetActive(_isReady);
    _notReadyFace->SetActive(!_isReady);
}

void ReadyButtonBlock::OnCreate() {
    // The same method serves a change of state and the object's being enabled, so a change missed
    // in between is caught up with.
    _readyButton->OnChanged.Subscribe(*this, &ReadyButtonBlock::OnEnabled);
}

void ReadyButtonBlock::OnEnabled() {
    GetObject().Require<Ui::Control>().SetInteractable(!_readyButton->IsReady());
}

std::string ReadyCount::CurrentText() const {
    const auto players = Network::Players();
    const auto ready = std::count_if(players.begin(), players.end(),
                                     [](const Net::Player* player) { return IsReady(*player); });
    return fmt::format("{}/{}", ready, players.size());
}

std::string PlayersList::CurrentText() const {
    std::string text;
    int position = 0;
    // The line break goes before every entry but the first, as in "1) Ann", then "2) Bob", with
    // none at the end.
    for (const Net::Player* player : Network::Players())
        text +=
            fmt::format("{}{}) {}", text.empty() ? "" : "\n", ++position, ListedNickname(*player));
    return text;
}

std::string RaceSummary::CurrentText() const {
    const Net::Properties& room = Network::RoomProperties();
    if (room.Get(GAME_MODE_KEY, GameMode::Procedural) != GameMode::CustomMap)
        return Strings::Format("lobby.summary.generated",
                               {{"pieces", std::to_string(room.Get(PROPS_COUNT_KEY, 0))},
                                {"seed", std::to_string(room.Get(GENERATION_SEED_KEY, 0))}});
    // The limit of 60 here is tighter than the 100 applied when the map is published.
    const auto text = [&](const char* key) {
        return Text::Truncate(room.Get<std::string>(key, ""), 60);
    };
    // An empty name stands for no map, which is what the master publishes when nothing is
    // selected.
    if (text(MAP_NAME_KEY).empty())
        return Strings::Get("lobby.summary.noMap");
    return Strings::Format("lobby.summary.custom",
                           {{"name", text(MAP_NAME_KEY)}, {"author", text(MAP_AUTHOR_KEY)}});
}

MasterClientObject::MasterClientObject(Object& target, Object* otherwise)
    : _target(target), _otherwise(otherwise) {}

void MasterClientObject::OnCreate() {
    // The lambda drops the new master's details, since OnEnabled asks the network itself.
    Network::OnMasterChanged.Subscribe(*this, [this](const Net::Player&) { OnEnabled(); });
    Network::OnJoinedRoom.Subscribe(*this, &MasterClientObject::OnEnabled);
}

void MasterClientObject::OnEnabled() {
    _target->SetActive(Network::IsMaster());
    if (_otherwise)
        _otherwise->SetActive(!Network::IsMaster());
}
