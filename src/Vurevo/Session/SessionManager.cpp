// The session's connection. Its rooms are in SessionRooms.cpp.
#include "Vurevo/Session/SessionManager.h"

#include "App/Interface/Popup.h"
#include "App/ProjectKeys.h"
#include "Engine/Assets/Scenes.h"
#include "Engine/Assets/Strings.h"
#include "Engine/Scene/Time.h"
#include "Platform/Services/Account.h"
#include "Platform/Settings.h"
#include "Vurevo/Session/AssetPool.h"
#include "Vurevo/Session/InternetCheck.h"
#include "Vurevo/Session/UserIdentity.h"

using Net::DisconnectCause;

namespace {

constexpr int MAX_RESENDS = 8;
constexpr double WAIT_PERIOD = 0.1;
constexpr double WAIT_LIMIT = 10;
constexpr int REJOIN_CHECKS = 15;
constexpr double REJOIN_CHECK_PERIOD = 2;
constexpr double RECENT_FAILURE = 5;

std::string_view ExplanationKey(DisconnectCause cause) {
    switch (cause) {
    case DisconnectCause::Unreachable: return "session.unreachable";
    case DisconnectCause::ServerStopped: return "session.serverStopped";
    case DisconnectCause::ServerFull: return "session.serverFull";
    case DisconnectCause::WrongVersion: return "session.wrongVersion";
    case DisconnectCause::Replaced: return "session.replaced";
    default: return "session.lost";
    }
}

} // namespace

bool SessionManager::IsMenuOrConstructor() const {
    return Scenes::ActiveName() == menuSceneName || Scenes::ActiveName() == constructorSceneName;
}

void SessionManager::OnInstalled() {
    _connected = Network::IsConnectedAndReady();
    Network::OnConnected.Subscribe(*this, &SessionManager::OnConnected);
    Network::OnDisconnected.Subscribe(*this, &SessionManager::OnDisconnected);
    SubscribeToRooms();
}

void SessionManager::OnDuplicate() {
    Connect();
}

void SessionManager::OnFirstFrame() {
    Network::Config& config = Network::Configuration();
    config.factory = std::make_shared<AssetPool>();
    config.sendRate = ProjectKeys::SEND_RATE;
    config.serializationRate = ProjectKeys::SERALIZATION_RATE;
    config.keepAliveSeconds = ProjectKeys::KEEP_ALIVE_IN_BACKGROUND;
    config.maxResends = MAX_RESENDS;
    Connect();
    Start(CheckInternet(InternetAccess, ProbeTheHost));
}

void SessionManager::Connect() {
    if (Network::IsConnected())
        return;
    Log::Info("Connecting to server...");
    const Address& server = Settings::Current().server;
    Network::SetIdentity(UserIdentity::Id(), UserIdentity::SecretFor(server),
                         UserIdentity::RoomKey());
    Network::Connect(server);
}

Routine SessionManager::Reconnect(bool offlineMode) {
    if (!Network::IsConnected())
        co_return;
    _reconnecting = true;
    Network::Disconnect();
    if (offlineMode)
        Network::SetOffline(true);
    else
        Connect();
}

void SessionManager::OnConnected() {
    _connected = true;
    _reconnecting = false;
    Log::Info("Connected to server");
}

void SessionManager::OnDisconnected(DisconnectCause cause) {
    _connected = false;
    const bool answerLost = std::exchange(_awaitingAnswer, false);
    Log::Info("Disconnected cause: {}", Net::NameOf(cause));
    if (cause == DisconnectCause::ByClient)
        return Stop(_reconnectRoutine);
    if (_reconnecting)
        return;
    // A new connection would not bring the answer, and the menu would wait for it for ever.
    if (answerLost)
        return GiveUp(cause);
    // The server has said why, and would say the same again.
    if (cause != DisconnectCause::Timeout && cause != DisconnectCause::Unreachable)
        return GiveUp(cause);

    Log::Info("Client is disconnected!");
    if (Network::ReconnectAndRejoin()) {
        if (!IsRunning(_reconnectRoutine))
            _reconnectRoutine = Start(MainReconnect());
    } else if (Network::Reconnect()) {
        Log::Info("Successful reconnected!");
        if (cause == DisconnectCause::Timeout)
            Restart(_reconnectRoutine, AwaitReconnect());
    }
}

// Watches the way back into the room. Each attempt that fails starts the next by itself.
Routine SessionManager::MainReconnect() {
    for (int tries = 0; tries < REJOIN_CHECKS && !Network::InRoom(); ++tries) {
        const bool refused = _lastErrorCode == int16_t(Net::RoomError::NoSuchRoom) ||
                             Time::RealNow() - _lastErrorCodeTime <= RECENT_FAILURE;
        if (refused)
            co_return;
        co_await Wait::RealSeconds(REJOIN_CHECK_PERIOD);
        Log::Info("Client state: {}", Network::NameOf(Network::CurrentState()));
    }
    if (Network::InRoom())
        Log::Info("Successful reconnected and joined!");
    else if (!Network::IsConnectedAndReady())
        GiveUp(DisconnectCause::Timeout);
}

Routine SessionManager::AwaitReconnect() {
    co_await WaitForServer();
}

Task<bool> SessionManager::WaitForServer() {
    const bool offline = Network::IsOffline();
    const double deadline = Time::RealNow() + WAIT_LIMIT;
    while (!Network::IsConnectedAndReady() || !_connected || !IsIdSettled()) {
        if (Time::RealNow() >= deadline) {
            GiveUp(DisconnectCause::Unreachable);
            co_return false;
        }
        Connect();
        co_await Wait::RealSeconds(WAIT_PERIOD);
        // The session has given up meanwhile, or the player has.
        if (Network::IsOffline() != offline)
            co_return false;
    }
    co_return true;
}

// An admin's mark shows only over a connection that has proved the id, and only before the lobby or
// a room can it; so a key that is on its way is waited for (no longer than its request may take).
bool SessionManager::IsIdSettled() {
    if (Network::IsOffline())
        return true;
    if (UserIdentity::AwaitingRoomKey())
        return false;
    if (Account::Id() == UserIdentity::Id())
        Network::ProveWith(Account::RoomKey());
    return true;
}

// Offline, since the menu needs a ready client for any of its buttons.
void SessionManager::GiveUp(DisconnectCause cause) {
    ShowAlert(Strings::Get("session.title"), Strings::Get(ExplanationKey(cause)));
    Stop(_reconnectRoutine);
    Network::SetOffline(true);
    // Even from the menu: the room's scene may be loading behind the curtain.
    if (_playedOnline)
        Start(LeftRoomEnum());
    OnFailed.Raise();
}

// Offline, the answer has come by the time `send` returns.
bool SessionManager::Request(const std::function<bool()>& send) {
    _awaitingAnswer = true;
    const bool sent = send();
    if (!sent)
        _awaitingAnswer = false;
    return sent;
}

void SessionManager::ShowAlert(std::string title, std::string text) {
    Popup::AddPop({std::move(title), std::move(text), {{"OK"}}, PopupType::Alert});
}
