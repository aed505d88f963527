// The session's rooms. Its connection is in SessionManager.cpp.
#include "App/Loading/AsyncSceneLoader.h"
#include "App/ProjectKeys.h"
#include "Core/Random.h"
#include "Engine/Assets/Strings.h"
#include "Engine/Scene/Time.h"
#include "Net/Limits.h"
#include "Vurevo/Session/SessionManager.h"
#include "Vurevo/Session/UserIdentity.h"

using Net::RoomError;

namespace {

// Retries come on top of the first attempt, so at most six names are tried.
constexpr int MOST_CREATION_RETRIES = 5;

// Every property goes into the room, but only those marked as visible are listed for the lobby.
// With listMap the three map keys are listed too, whether or not the properties contain them.
Net::RoomOptions OptionsFor(const RoomPropertyList& properties, bool listMap) {
    Net::RoomOptions options{.settings = {.capacity = ProjectKeys::MAX_PLAYERS_TOTAL},
                             .playerTtlMs = ProjectKeys::PLAYER_TTL,
                             .emptyRoomTtlMs = ProjectKeys::EMPTY_ROOM_TTL};
    if (listMap)
        options.listedKeys = {ProjectKeys::MAP_FILE_NAME_KEY, ProjectKeys::MAP_NAME_KEY,
                              ProjectKeys::MAP_AUTHOR_KEY};
    for (const RoomProperty& property : properties) {
        options.properties.Set(property.key, property.value);
        if (property.visibleInLobby)
            options.listedKeys.push_back(property.key);
    }
    return options;
}

} // namespace

Task<bool> SessionManager::CreateRoom(RoomPropertyList properties) {
    const bool ready = co_await WaitForServer();
    if (!ready)
        co_return false;
    // Kept in the session rather than in this routine, because a taken name is reported later, and
    // OnCreateRoomFailed then sends the same options under another name.
    _roomOptions = OptionsFor(properties, true);
    _creationRetries = 0;
    co_return Request([this] { return Network::CreateRoom(Network::Nickname(), _roomOptions); });
}

Task<bool> SessionManager::CreateRoomOffline(RoomPropertyList properties) {
    Network::Disconnect();
    Network::SetOffline(true);
    co_return co_await CreateRoom(std::move(properties));
}

Task<bool> SessionManager::JoinLobby() {
    Log::Info("Entering lobby...");
    // This has to come before the wait. WaitForServer remembers the offline state it starts with
    // and takes a change of it as a sign that the session has given up.
    Network::SetOffline(false);
    const bool ready = co_await WaitForServer();
    co_return ready&& Request(Network::JoinLobby);
}

Task<bool> SessionManager::JoinOrCreateVurevoFreeDrive(RoomPropertyList properties) {
    if (Network::IsOffline()) {
        Log::Error("Error entering lobby, offline mode is 'on' now");
    } else {
        const bool ready = co_await WaitForServer();
        if (!ready)
            co_return false;
    }
    _roomOptions = OptionsFor(properties, false);
    _creationRetries = 0;
    co_return Request([this] {
        return Network::JoinRandomOrCreateRoom(_roomOptions.properties, _roomOptions,
                                               SceneNames::CITY, _misleadingRooms);
    });
}

void SessionManager::JoinSelectedRoom(std::string roomName) {
    // Stored because OnJoinRoomFailed may need the name again for a rejoin.
    _joiningRoomName = std::move(roomName);
    Request([this] { return Network::JoinRoom(_joiningRoomName); });
}

void SessionManager::ExitToMenu() {
    if (!IsMenuOrConstructor())
        Start(LeftRoomEnum());
}

void SessionManager::LoadLevel(std::string_view level) {
    Log::Info("Loading level \"{}\"", level);
    AsyncSceneLoader::Load(level);
}

// The scene loader follows the master as soon as it names the scene; until then the guest sees the
// menu's loading screen. A master that never names one must not keep it there.
Routine SessionManager::AwaitRoomScene() {
    const auto waiting = [this] {
        return Network::InRoom() && IsMenuOrConstructor() && !AsyncSceneLoader::IsLoading();
    };
    const double deadline = Time::RealNow() + SCENE_PATIENCE;
    co_await Wait::Until([&] { return !waiting() || Time::RealNow() >= deadline; });
    // The wait ends on the deadline as well as on success, so the condition is asked again.
    // Someone who has left the room meanwhile, or whose scene is loading, is not thrown out.
    if (waiting())
        LeaveRoomFor("session.roomSilent");
}

void SessionManager::LeaveRoomFor(std::string_view reasonKey) {
    // The first reason wins: until OnLeftRoom clears the flag, further calls do nothing, so there
    // is one popup and one way out for each room.
    if (std::exchange(_leavingForCause, true))
        return;
    Log::Warning("Leaving the room: {}", reasonKey);
    // The name is noted before LeftRoomEnum starts, while the room is still there to be asked. At
    // the limit the oldest name makes way for the new one.
    if (const Network::Room* room = Network::CurrentRoom()) {
        if (_misleadingRooms.size() == Net::Limits::ROOMS_PASSED_OVER)
            _misleadingRooms.erase(_misleadingRooms.begin());
        _misleadingRooms.push_back(room->name);
    }
    ShowAlert(Strings::Get("session.roomLeft"), Strings::Get(reasonKey));
    Start(LeftRoomEnum());
    OnFailed.Raise();
}

Routine SessionManager::LeftRoomEnum() {
    // Cleared before the first wait, so that a GiveUp which comes while this routine is waiting
    // does not start a second one.
    _playedOnline = false;
    if (Network::InRoom()) {
        Network::DestroyOwnObjects();
        co_await Wait::NextFrame();
        Network::LeaveRoom();
    } else if (!Network::IsConnectedAndReady()) {
        Network::SetOffline(true); // or a rejoin under way would fetch the player back
    }
    // The loader would ignore the request, and leave the player in a scene without a room.
    co_await Wait::Until([] { return !AsyncSceneLoader::IsLoading(); });
    LoadLevel(menuSceneName);
}

void SessionManager::SubscribeToRooms() {
    Network::OnJoinedLobby.Subscribe(*this, [this] {
        _awaitingAnswer = false;
        Log::Info("Joined to lobby");
    });
    Network::OnCreatedRoom.Subscribe(*this, [] { Log::Info("Created room"); });
    Network::OnCreateRoomFailed.Subscribe(*this, &SessionManager::OnCreateRoomFailed);
    Network::OnJoinedRoom.Subscribe(*this, &SessionManager::OnJoinedRoom);
    Network::OnJoinRoomFailed.Subscribe(*this, &SessionManager::OnJoinRoomFailed);
    Network::OnLeftRoom.Subscribe(*this, [this] {
        Log::Info("Exited room");
        // Only OnConnected sets this again, so WaitForServer holds back new requests until the
        // client has come back from the room to the server.
        _connected = false;
        _leavingForCause = false;
    });
    AsyncSceneLoader::OnStrayScene.Subscribe(*this,
                                             [this](auto) { LeaveRoomFor("session.strayScene"); });
}

// Another name helps only with a name that is taken, and not for ever.
void SessionManager::OnCreateRoomFailed(RoomError error) {
    _awaitingAnswer = false;
    // The count rises only for a taken name, since any other error ends the condition early.
    // Failures one to five lead to a new name with a random number; the sixth is reported.
    if (error != RoomError::NameTaken || ++_creationRetries > MOST_CREATION_RETRIES)
        return ReportFailure(error);
    Request([this] {
        return Network::CreateRoom(fmt::format("{} {}", Network::Nickname(), Random::Range(0, 100)),
                                   _roomOptions);
    });
}

void SessionManager::OnJoinedRoom() {
    _awaitingAnswer = false;
    Log::Info("Joined room");
    _playedOnline = !Network::IsOffline();
    // A guest may still be waiting from an earlier room. Restarting gives this room its full
    // patience instead of what was left of the old deadline.
    if (!Network::IsMaster() && IsMenuOrConstructor())
        Restart(_sceneWait, AwaitRoomScene());
    // An old refusal must not cut short the way back into this room.
    _lastErrorCode = 0;
    // MainReconnect takes a failure of the last five seconds as a refusal. A time this far back
    // lies outside that window even when the clock has just started at zero.
    _lastErrorCodeTime = -10000;
    const std::string id = UserIdentity::Id();
    if (ProjectKeys::IsAdmin(id))
        Network::SetLocalPlayerProperties(
            {{ProjectKeys::ADMIN_KEY, true},
             {ProjectKeys::ADMIN_COLOR_KEY, ProjectKeys::special.Find(id)->admCol}});
}

void SessionManager::OnJoinRoomFailed(RoomError error) {
    _awaitingAnswer = false;
    // MainReconnect reads the code and the time to stop watching for a return that has been
    // refused.
    _lastErrorCode = int16_t(error);
    _lastErrorCodeTime = Time::RealNow();
    // For an inactive member the answer is a rejoin of the same room, without a popup. That is a
    // new request, so an answer is due again.
    if (error != RoomError::InactiveMember)
        return ReportFailure(error);
    Request([this] { return Network::RejoinRoom(_joiningRoomName); });
    Log::Warning("{}: {}", int(error), Net::Describe(error));
}

void SessionManager::ReportFailure(RoomError error) {
    ShowAlert(fmt::format("Error: {}", int(error)), std::string(Net::Describe(error)));
    // Does nothing in the menu or the constructor, where the popup and OnFailed are all that is
    // needed.
    ExitToMenu();
    Log::Error("{}: {}", int(error), Net::Describe(error));
    OnFailed.Raise();
}
