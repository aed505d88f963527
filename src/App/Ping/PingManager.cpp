/*
 * Samples the round-trip time while connected and publishes the mean as a player property,
 * starting afresh after each publication.
 */
#include "App/Ping/PingManager.h"

#include "App/ProjectKeys.h"
#include "Engine/Multiplayer/Network.h"
#include "Engine/Scene/Time.h"

#include <numeric>

namespace {
constexpr double PERIOD_GET = 0.1;
constexpr double PERIOD_SEND = 10;
} // namespace

void PingManager::OnFrame() {
    // Samples from before a lost connection must not count in the next mean.
    if (!Network::IsConnectedAndReady())
        return _pings.clear();
    const double now = Time::Now();
    if (now - _lastTimeGet >= PERIOD_GET) {
        _lastTimeGet = now;
        _pings.push_back(Network::PingMs());
    }
    // A mean covers about 100 samples. Without one, the division below would be by zero.
    if (now - _lastTimeSend >= PERIOD_SEND && !_pings.empty()) {
        _lastTimeSend = now;
        const int mean = std::accumulate(_pings.begin(), _pings.end(), 0) / int(_pings.size());
        _pings.clear();
        Network::SetLocalPlayerProperties({{ProjectKeys::PING_KEY, mean}});
    }
}

int PlayerPing::GetPingPropertie(const Net::Player& player) {
    return std::max(player.properties.Get(ProjectKeys::PING_KEY, 0), 0);
}
