/*
 * Refreshes a button that follows the connection and a label with the number of players online.
 * The button's state is worked out anew on every frame, while the label is held to one update per
 * STAT_INTERVAL.
 */
#include "Vurevo/Menu/MenuWidgets.h"

#include "App/ProjectKeys.h"
#include "Core/Random.h"
#include "Engine/Assets/Strings.h"
#include "Engine/Scene/Time.h"
#include "Vurevo/Session/SessionManager.h"

namespace {

constexpr double STAT_INTERVAL = 5;
constexpr int PADDED_FROM = 4;

} // namespace

void ButtonConnectionState::OnCreate() {
    _button = GetObject().Require<Ui::Button>();
}

const char* ButtonConnectionState::Obstacle() const {
    if (!ProjectKeys::IsAllowedVersion())
        return "menu.outdated";
    // Exactly one flag comes out, to be tested against the mask in the setup. The default mask is
    // 2 | 4 = 6, so Disconnected, which is 1, blocks the button.
    const ConnectionState connection = !Network::IsConnectedAndReady()  ? Disconnected
                                       : SessionManager::InternetAccess ? ConnectedInternetAcces
                                                                        : Connected;
    const OfflineState mode = Network::IsOffline() ? Offline : Vurevo;
    if (_setup.connectionState & connection && _setup.offlineState & mode)
        return nullptr;
    return connection == Disconnected ? "menu.connecting" : "menu.noServer";
}

void ButtonConnectionState::OnFrame() {
    const char* obstacle = Obstacle();
    _button->SetInteractable(!obstacle);
    if (!_setup.reason)
        return;
    _setup.reason->SetText(obstacle ? Strings::Get(obstacle) : "");
    // The caption turns transparent and is not deactivated.
    _setup.caption->color.a = obstacle ? 0 : 1;
}

void VurevoStat::OnFrame() {
    const double now = Time::Now();
    if (now - _lastUpdatedTime < STAT_INTERVAL)
        return;
    // Tested only when the label updates, about every 5 seconds, so a new number comes with the
    // second or third update.
    if (now - _lastFakeTime >= Random::Range(8, 15)) {
        _lastFakeTime = now;
        _fakeCount = Random::Range(92, 148);
    }
    _lastUpdatedTime = now;
    const int64_t count = Network::PlayersOnline();
    // A count of 3 is shown as 3, but 4 with a _fakeCount of 100 is shown as 104.
    GetObject().Require<Ui::Label>().SetText(
        fmt::format("{}: {}", Strings::Get("menu.playersOnline"),
                    count >= PADDED_FROM ? count + _fakeCount : count));
}
