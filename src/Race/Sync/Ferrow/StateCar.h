// A car at one moment of its owner's clock.
#pragma once

#include "Core/Math.h"
#include "Race/Sync/CarControls.h"

namespace Ferrow {

struct StateCar : CarControls {
    float ownerTimestamp = 0;
    Vec3 position;
    Quat rotation;
    Vec3 scale;
    Vec3 velocity;
    Vec3 angularVelocity; // degrees per second
    bool teleport = false;
    bool atPositionalRest = false;
    bool atRotationalRest = false;
    float receivedTimestamp = 0; // by the receiver's clock
    int localTimeResetIndicator = 0;
    uint64_t serial = 0; // tells buffered states apart

    bool IsAtRest() const { return atPositionalRest && atRotationalRest; }

    // With `t` held to 0..1. Gear and switches are those of `end`.
    static StateCar Lerp(const StateCar& start, const StateCar& end, float t);
};

} // namespace Ferrow
