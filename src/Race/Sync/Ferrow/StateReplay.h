// The receiver's half of a FerrowCar: keeps the owner's states, estimates the owner's clock, and
// says where the car was a moment ago.
#pragma once

#include "Race/Sync/Ferrow/FerrowSettings.h"
#include "Race/Sync/Ferrow/StateCar.h"

#include <deque>
#include <optional>

namespace Ferrow {

class StateReplay {
public:
    // The copy, as far as the replay needs to know it.
    struct Copy {
        Vec3 position;
        bool isDynamic = false;
        Vec3 gravity;
    };

    StateReplay(const FerrowSettings& settings, const float& localTime, int serializationRate);

    // Newest first.
    const std::deque<StateCar>& stateBuffer() const { return _states; }
    float approximateNetworkTimeOnOwner() const;
    void SetOwnerTime(float time);

    void addState(const StateCar& state);
    void addTeleportState(StateCar state);
    void CountReceivedState();
    void Clear() { _states.clear(); }
    // Moves the remembered times along with a local clock that starts over.
    void ShiftLocalTime(float seconds);

    void adjustOwnerTime(float deltaTime);
    // Sets `targetTempState`. Needs a state. False when the copy is not to be moved any further.
    bool UpdateTarget(const Copy& copy, float deltaTime);

    StateCar targetTempState;
    // The next target is to be jumped to. Whoever applies it clears them.
    bool dontEasePosition = false;
    bool dontEaseRotation = false;
    bool dontEaseScale = false;
    void stopEasing() { dontEasePosition = dontEaseRotation = dontEaseScale = true; }

private:
    void Insert(size_t index, const StateCar& state);
    void OnRemoteTimeReset();
    void interpolate(float time);
    bool PassesTeleport(size_t start, size_t end) const;
    void Snap(const StateCar& start, const StateCar& end);
    bool extrapolate(float time, const Copy& copy, float deltaTime);
    void EstimateVelocities();
    void DriveByVelocity(Vec3 position, float deltaTime);

    const FerrowSettings& _settings;
    const float& _localTime;
    int _serializationRate;
    size_t _capacity;
    std::deque<StateCar> _states;
    uint64_t _lastSerial = 0;
    std::optional<StateCar> latestValidatedState;
    uint64_t latestEndStateUsed = 0; // its serial
    float ownerTime = 0;
    float lastTimeOwnerTimeWasSet = 0;
    int receivedStatesCounter = 0;
    bool extrapolatedLastFrame = false;
    float timeSpentExtrapolating = 0;
};

} // namespace Ferrow
