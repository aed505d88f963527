/*
 * Takes the lobby from the players' readiness to the loading of the race. The master decides:
 * CheckReady tells every client to start or stop its count, and when the master's own count ends,
 * EndedCount publishes the race and starts the load. The seed and game mode travel as room
 * properties and a map's file separately, so that TakeOver can carry on from them when the master
 * changes. Two flags steer this: _needToCheckReady is off from the end of a count until a load
 * fails to begin, and _keepsRoomsMap says that the course is the room's map rather than one chosen
 * here.
 */
#include "Vurevo/Lobby/LobbyManager.h"

#include "App/Interface/Popup.h"
#include "App/Loading/AsyncSceneLoader.h"
#include "App/Ping/PingManager.h"
#include "App/ProjectKeys.h"
#include "Core/Random.h"
#include "Core/Text.h"
#include "Engine/Assets/Strings.h"
#include "Map/Library/ImportedMapsList.h"
#include "Race/Course/MapContainerManager.h"
#include "Vurevo/Session/SessionManager.h"

using namespace ProjectKeys;

namespace {
constexpr int SMALLEST_SEED = 1000;
constexpr int LARGEST_SEED = 99'999'999;
constexpr float LONGEST_START_DELAY = 2;
constexpr double PAUSE_BEFORE_LOAD = 0.1;
} // namespace

float StartDelay(int worstPingMs) {
    // Three times the worst ping, in seconds: 200 ms gives 0.6 s, and 1000 ms would give 3 s but
    // is cut to 2.
    return std::min(float(worstPingMs) / 1000 * 3, LONGEST_START_DELAY);
}

void LobbyManager::OnCreate() {
    _view = GetObject().Require<NetView>();
    // The names must match the strings given to Call further down.
    _view->Register("StartTimerNet", Senders::Master, *this, &LobbyManager::StartTimerNet);
    _view->Register("StopTimerNet", Senders::Master, *this, &LobbyManager::StopTimerNet);
    _view->Register("ClearReady", Senders::Master, *this, &LobbyManager::ClearReady);
    _setup.timer->OnEnded.Subscribe(*this, &LobbyManager::EndedCount);

    Network::OnPlayerPropertiesChanged.Subscribe(
        *this, [this](const Net::Player&, const Net::Properties& changed) {
            // Other changes are ignored because CheckReady, when all are ready, starts the count
            // afresh each time it runs.
            if (changed.Has(READY_KEY))
                CheckReady();
        });
    // The others may have been waiting for just that player.
    Network::OnPlayerLeft.Subscribe(*this, [this](const Net::Player&) {
        // During a count all were ready already, and another check would only restart it.
        if (!_counting)
            CheckReady();
    });
    // A newcomer has not said that it is ready, nor seen the count: it starts again when it has.
    Network::OnPlayerEntered.Subscribe(*this, [this](const Net::Player&) { CheckReady(); });
    Network::OnMasterChanged.Subscribe(*this, [this](const Net::Player&) { TakeOver(); });
    // Everybody keeps the master's file, so that any of them can take over.
    Network::OnRoomEvent.Subscribe(*this, [](const Network::RoomEvent& event) {
        MapContainer::MapContainerManager::Receive(event);
    });
    _setup.mapLoader->OnSelected.Subscribe(*this, [this] {
        // Cleared first, so that PublishRace takes the map just selected and not the room's.
        _keepsRoomsMap = false;
        UpdateRoomProps();
    });
    Network::OnLeftRoom.Subscribe(*this, &LobbyManager::StopTimerNet);
    Network::OnJoinedRoom.Subscribe(*this, &LobbyManager::ClearReady);
}

void LobbyManager::DrawSeed() {
    _setup.seed->SetText(std::to_string(Random::Range(SMALLEST_SEED, LARGEST_SEED + 1)));
    UpdateRoomProps();
}

void LobbyManager::UpdateRoomProps() {
    if (Network::IsMaster())
        PublishRace();
}

bool LobbyManager::WantsCustomMap() const {
    return _setup.lobbySettings->gameMode == GameMode::CustomMap;
}

bool LobbyManager::HasMap() const {
    // The room's map lives in MapContainerManager, one chosen here in the loader; only the one in
    // use counts.
    return _keepsRoomsMap ? MapContainer::MapContainerManager::HasRoomsMap()
                          : LobbyMapLoader::IsMapLoaded();
}

// The room's seed and map stay the course when the master changes.
void LobbyManager::TakeOver() {
    using MapContainer::MapContainerManager;
    if (!Network::IsMaster())
        return;
    const Net::Properties& room = Network::RoomProperties();
    // This client's field may hold another seed, which the UpdateRoomProps below would publish
    // over the room's.
    if (const std::optional<int> seed = room.Get<int>(GENERATION_SEED_KEY))
        _setup.seed->SetText(std::to_string(*seed));
    const std::string roomsFile = room.Get<std::string>(MAP_FILE_NAME_KEY, "");
    // The file held here counts only if its name without extension is the one the room states:
    // "maps/canyon.map" fits "canyon".
    _keepsRoomsMap = MapContainerManager::HasRoomsMap() && !roomsFile.empty() &&
                     Path(MapContainerManager::filePath).stem() == roomsFile;
    if (!_setup.lobbySettings->TakeOver(_keepsRoomsMap))
        Popup::AddPop({Strings::Get("lobby.mapLeftTitle"),
                       Strings::Get("lobby.mapLeft"),
                       {{"OK"}},
                       PopupType::Warning});
    if (_keepsRoomsMap)
        _setup.mapLoader->ShowRoomsMap();
    // Last, since it publishes the seed, map choice and game mode settled above.
    UpdateRoomProps();
}

// Returns false when a custom map is wanted but there is none; the seed and mode are published
// even then.
bool LobbyManager::PublishRace() {
    using MapContainer::MapContainerManager;
    // The room has this map already, so neither its description nor its file is sent again.
    if (WantsCustomMap() && _keepsRoomsMap) {
        Net::Properties update;
        // Text that is no number leaves the seed out of the update instead of sending a wrong one.
        if (const std::optional<int> seed = Text::ParseInt(_setup.seed->GetText()))
            update.Set(GENERATION_SEED_KEY, *seed);
        update.Set(GAME_MODE_KEY, _setup.lobbySettings->gameMode);
        Network::SetRoomProperties(std::move(update));
        return MapContainerManager::HasRoomsMap();
    }
    // Stays empty outside the custom map mode even with a map loaded, so no file goes out then.
    Bytes map =
        WantsCustomMap() && LobbyMapLoader::IsMapLoaded() ? LobbyMapLoader::MapContent() : Bytes();
    // Taken now, because the map is moved away below.
    const bool hasMap = !map.empty();
    Net::Properties update;
    if (hasMap) {
        // Replaces the whole update, so the seed and mode have to be set after it.
        update = _setup.mapLoader->Describe();
        const std::string path = MapConstructor::ImportedMapsList::SelectedMapPath;
        // This runs on every new seed and again when the count ends; the file goes out only if its
        // content or path has changed.
        if (!MapContainerManager::HasRoomsMap() || map != MapContainerManager::mapContent ||
            path != MapContainerManager::filePath)
            MapContainerManager::SendFile(map, path);
        MapContainerManager::mapContent = std::move(map);
        MapContainerManager::filePath = path;
    }
    if (const std::optional<int> seed = Text::ParseInt(_setup.seed->GetText()))
        update.Set(GENERATION_SEED_KEY, *seed);
    update.Set(GAME_MODE_KEY, _setup.lobbySettings->gameMode);
    Network::SetRoomProperties(std::move(update));
    return hasMap || !WantsCustomMap();
}

bool LobbyManager::EveryoneReady() {
    const auto players = Network::Players();
    return std::all_of(players.begin(), players.end(),
                       [](const Net::Player* player) { return IsReady(*player); });
}

void LobbyManager::CheckReady() {
    if (!Network::IsMaster() || !_needToCheckReady)
        return;
    if (WantsCustomMap() && !HasMap()) {
        // The popup is for a master who has pressed ready; a check set off by someone else's
        // change shows none. The button is asked before it is reset.
        if (_setup.readyButton->IsReady()) {
            Log::Info("There is no map loaded, please select one.");
            Popup::AddPop({Strings::Get("lobby.noMapTitle"),
                           Strings::Get("lobby.noMap"),
                           {{"OK"}},
                           PopupType::Warning});
        }
        return _setup.readyButton->SetState(false);
    }
    int worstPing = 0;
    for (const Net::Player* player : Network::Players()) {
        // One player who is not ready is enough to stop the count for everybody.
        if (!IsReady(*player))
            return _view->Call("StopTimerNet", CallTarget::All);
        worstPing = std::max(worstPing, PlayerPing::GetPingPropertie(*player));
    }
    // Sends a moment on the shared clock, not a delay, so that all begin together: for a start at
    // 100.6, a client reached at 100.1 waits 0.5 s and one reached at 100.3 waits 0.3 s.
    _view->Call("StartTimerNet", CallTarget::All, Network::SharedTime() + StartDelay(worstPing));
}

void LobbyManager::StartTimerNet(double startTime) {
    // Checked before anything is stopped, so a NaN or infinite time leaves a running count alone.
    if (!std::isfinite(startTime))
        return;
    // Ends an earlier wait or count, so that a repeated call does not leave two. It also clears
    // _counting, which is therefore set after it.
    StopTimerNet();
    _counting = true;
    // Negative if the call came late, and the count then begins at once; the cap bounds the wait
    // if the time lies far ahead.
    const double delay = std::min<double>(startTime - Network::SharedTime(), LONGEST_START_DELAY);
    _startDelay = Start(CountDownAfter(delay));
}

Routine LobbyManager::CountDownAfter(double seconds) {
    if (seconds > 0)
        co_await Wait::RealSeconds(seconds);
    _setup.timer->StartCountDown();
}

void LobbyManager::StopTimerNet() {
    _counting = false;
    // The count may still be waiting to begin or be running already, so both are stopped.
    Stop(_startDelay);
    _setup.timer->StopCountDown();
}

void LobbyManager::EndedCount() {
    _counting = false;
    // The timer ends on every client, but the master alone goes on from here.
    if (!Network::IsMaster() || !_needToCheckReady)
        return;
    // One who came in as the count ended has not been asked yet.
    if (!EveryoneReady())
        return _view->Call("StopTimerNet", CallTarget::All);
    // Closed before ClearReady goes out: the readiness it resets would otherwise run CheckReady
    // during the load.
    _needToCheckReady = false;
    if (!PublishRace()) {
        Popup::AddPop({Strings::Get("lobby.noMapTitle"),
                       Strings::Get("lobby.noMap"),
                       {{"OK"}},
                       PopupType::Warning});
        _setup.readyButton->SetState(false);
        // No load follows, so checks must work again for the next attempt.
        _needToCheckReady = true;
        return _view->Call("StopTimerNet", CallTarget::All);
    }
    _setup.lobbySettings->ApplyOpenMode(true);
    // Sent and flushed ahead of the pause in LoadRace, which gives the others time to clear their
    // cars before the level loads.
    _view->Call("ClearReady", CallTarget::All);
    Network::Flush();
    Start(LoadRace());
}

Routine LobbyManager::LoadRace() {
    co_await Wait::RealSeconds(PAUSE_BEFORE_LOAD);
    co_await Wait::Until([] { return !AsyncSceneLoader::IsLoading(); });
    // Asked again, since the master may have changed during the waits.
    if (Network::IsMaster())
        SessionManager::LoadLevel(Network::RoomProperties().Get<std::string>(MAP_KEY, ""));
    // Stays off if a load has begun; otherwise the lobby goes on and can count again.
    _needToCheckReady = !AsyncSceneLoader::IsLoading();
}

void LobbyManager::ClearReady() {
    // After a rejoin the room may hold a readiness that the button has forgotten.
    if (!_setup.readyButton->IsReady())
        Network::SetLocalPlayerProperties({{READY_KEY, false}});
    _setup.readyButton->SetState(false);
    // Does nothing if no car stands, as when the room has just been joined for the first time.
    _setup.lobbyCarSpawner->DestroyCar();
}
