/*
 * Adds the game time passed since the last anchoring to the shared time read then.
 */
#include "Map/Motion/SyncedTime.h"

#include "Engine/Multiplayer/Network.h"
#include "Engine/Scene/Time.h"

namespace MapElements {

double SyncedTime::TimeNow() {
    return lastTime + (Time::Now() - lastUpdatedTime);
}

double SyncedTime::TimeSin(double xMult) {
    return std::sin(TimeNow() * xMult);
}

void SyncedTime::UpdateTime() {
    constexpr float TICK = 0.01f;
    const double shared = Network::SharedTime();
    // Anchoring again on an unchanged reading would hold the clock still until the next tick.
    if (float(std::abs(shared - lastTime)) < TICK)
        return;
    lastUpdatedTime = Time::Now();
    lastTime = shared;
}

} // namespace MapElements
