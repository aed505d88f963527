// Every player publishes its mean round-trip time, so that the lobby can wait for the slowest and
// the players table can show it.
#pragma once

#include "Engine/Scene/Service.h"
#include "Net/RoomTypes.h"

class PingManager final : public PersistentService<PingManager> {
private:
    void OnFrame() override;

    double _lastTimeGet = 0;
    double _lastTimeSend = 0;
    std::vector<int> _pings; // milliseconds, since the last publication
};

namespace PlayerPing {

// Milliseconds; 0 until the player has published any.
int GetPingPropertie(const Net::Player& player);

} // namespace PlayerPing
