// The owner's half of a FerrowCar: decides, tick by tick, whether there is anything to send.
#pragma once

#include "Race/Sync/Ferrow/NetworkStateCar.h"

#include <optional>

namespace Ferrow {

enum class RestState { AT_REST, JUST_STARTED_MOVING, MOVING };

class StateSender {
public:
    explicit StateSender(const FerrowSettings& settings) : _settings(settings) {}

    // Once per serialization tick, with the car as it is.
    std::optional<NetworkStateCar> sendState(const StateCar& car);
    // Moves the remembered times along with a clock that starts over.
    void ShiftTime(float seconds) { lastTimeAttemptedToSend += seconds; }

    // The next state carries every field.
    bool forceStateSend = false;
    RestState restStatePosition = RestState::MOVING;
    RestState restStateRotation = RestState::MOVING;
    // A resting car that was teleported here has not started to move.
    Vec3 latestTeleportedFromPosition;
    Quat latestTeleportedFromRotation;

private:
    void UpdateRest(RestState& rest, int& sameCount, bool unchanged, bool leftTeleportPose);
    uint32_t ChangedControls(const CarControls& car) const;
    uint32_t ChangedVectors(const StateCar& car) const;
    void RestateRestingPose(StateCar& state) const;

    const FerrowSettings& _settings;
    StateCar _lastSent;
    Vec3 positionLastAttemptedToSend;
    Quat rotationLastAttemptedToSend;
    float lastTimeAttemptedToSend = 0;
    int samePositionCount = 0;
    int sameRotationCount = 0;
};

// No axis differs by more than `precision`.
bool almostEqual(Vec3 a, Vec3 b, float precision);
bool IsSame(Vec3 a, Vec3 b);
bool IsSame(Quat a, Quat b);

} // namespace Ferrow
