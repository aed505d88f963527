/*
 * Keeps the received states, newest first, and works out from them where the copy should be now.
 * adjustOwnerTime steers an estimate of the owner's clock, and UpdateTarget looks a little behind
 * that estimate: it blends two states if the buffer reaches that far, and otherwise carries the
 * newest one onward. The result is left in targetTempState, with flags that turn off easing after
 * a jump. UpdateTarget reads the newest state unchecked, so the buffer must not be empty when it
 * is called.
 */
#include "Race/Sync/Ferrow/StateReplay.h"

namespace Ferrow {

namespace {

constexpr int SMALLEST_BUFFER = 30;
constexpr float SLOWEST_MOTION = 0.01f;

bool HasMotion(Vec3 velocity) {
    return glm::any(glm::greaterThanEqual(glm::abs(velocity), Vec3(SLOWEST_MOTION)));
}

} // namespace

// Room for twice the states sent during the delay, and two more: 1 second at 20 a second gives 20
// * 2 + 2 = 42, while shorter delays fall back on 30.
StateReplay::StateReplay(const FerrowSettings& settings, const float& localTime,
                         int serializationRate)
    : _settings(settings), _localTime(localTime), _serializationRate(serializationRate),
      _capacity(size_t(
          std::max(SMALLEST_BUFFER,
                   int(settings.interpolationBackTime * float(serializationRate)) * 2 + 2))) {}

// The last known owner time, run on by the local clock: set to 50 at local time 10, it is 50.2 at
// 10.2.
float StateReplay::approximateNetworkTimeOnOwner() const {
    return ownerTime + (_localTime - lastTimeOwnerTimeWasSet);
}

void StateReplay::SetOwnerTime(float time) {
    ownerTime = time;
    lastTimeOwnerTimeWasSet = _localTime;
}

void StateReplay::addState(const StateCar& state) {
    const auto& validate = _settings.validateStateMethod;
    if (latestValidatedState && validate && !validate(state, *latestValidatedState))
        return;
    // Remembered even if the state is dropped below for its age, so the next one is validated
    // against it.
    latestValidatedState = state;

    if (_states.size() > 1) {
        // A changed indicator means that the owner's clock has started over, so the old times are
        // moved before the new one is compared. Without a change, a late or repeated state is
        // dropped.
        if (state.localTimeResetIndicator != _states.front().localTimeResetIndicator)
            OnRemoteTimeReset();
        else if (state.ownerTimestamp <= _states.front().ownerTimestamp)
            return;
    }
    Insert(0, state);
}

void StateReplay::addTeleportState(StateCar state) {
    state.teleport = state.atPositionalRest = state.atRotationalRest = true;
    if (_states.empty())
        SetOwnerTime(state.ownerTimestamp);
    else // A teleport does not say, and must not make the next state look like a wrap of the clock.
        state.localTimeResetIndicator = _states.front().localTimeResetIndicator;

    // Teleports may arrive out of order and are sorted in by time, on the newer side of an equal
    // stamp: among 12, 11, 10, a teleport at 11 goes to index 1.
    size_t index = _states.size();
    while (index > 0 && _states[index - 1].ownerTimestamp <= state.ownerTimestamp)
        --index;
    Insert(index, state);
}

void StateReplay::Insert(size_t index, const StateCar& state) {
    // Indices shift with each insertion, so interpolate recognises a state by its serial.
    _states.insert(_states.begin() + long(index), state)->serial = ++_lastSerial;
    if (_states.size() > _capacity)
        _states.pop_back();
}

void StateReplay::CountReceivedState() {
    // Stops at one second's worth of states, the count from which adjustOwnerTime begins to drift
    // instead of jumping.
    receivedStatesCounter = std::min(receivedStatesCounter + 1, _serializationRate);
}

// For when the local clock itself is moved by `seconds`. A mark at 4090 under a clock of 4096
// becomes -6 under 0 after a shift of -4096, so the elapsed 6 seconds survive.
void StateReplay::ShiftLocalTime(float seconds) {
    lastTimeOwnerTimeWasSet += seconds;
    for (StateCar& state : _states)
        state.receivedTimestamp += seconds;
}

void StateReplay::OnRemoteTimeReset() {
    // With a limit of 4096, a state from 4095.9 becomes -0.1, and one from 0.05 on the new clock
    // follows it by 0.15 seconds.
    SetOwnerTime(approximateNetworkTimeOnOwner() - _settings.maxLocalTime);
    // extrapolate compares this stamp with the newest state's. Left at the old height, it would
    // hide that a newer state has come.
    targetTempState.ownerTimestamp -= _settings.maxLocalTime;
    for (StateCar& state : _states)
        state.ownerTimestamp -= _settings.maxLocalTime;
}

void StateReplay::adjustOwnerTime(float deltaTime) {
    if (_states.empty() || _states.front().IsAtRest())
        return;
    const StateCar& newest = _states.front();
    // A float just below 4096 has steps of 1/4096, so a smaller correction could be lost in
    // rounding. By default a frame of 0.02 seconds corrects 0.002.
    const float step =
        std::max(_settings.minTimePrecision, _settings.timeCorrectionSpeed * deltaTime);
    const float measured = newest.ownerTimestamp + (_localTime - newest.receivedTimestamp);
    const float estimate = approximateNetworkTimeOnOwner();
    // Early on, or when too far off, the estimate is replaced outright. With the defaults an error
    // of 0.4 jumps, while one of 0.2 drifts away in about two seconds.
    const bool jump = receivedStatesCounter < _serializationRate ||
                      std::abs(estimate - measured) > _settings.snapTimeThreshold;
    SetOwnerTime(jump ? measured : MoveTowards(estimate, measured, step));
}

bool StateReplay::UpdateTarget(const Copy& copy, float deltaTime) {
    const StateCar& newest = _states.front();
    const float time = approximateNetworkTimeOnOwner() - _settings.interpolationBackTime;
    const bool byVelocity = _settings.setVelocityInsteadOfPositionOnNonOwners;

    // With an estimate of 10 and a delay of 0.12, the time shown is 9.88: a newest state from 9.95
    // allows blending, one from 9.80 has to be carried on by 0.08.
    if (_states.size() >= 2 && time < newest.ownerTimestamp) {
        extrapolatedLastFrame = false;
        interpolate(time);
        if (byVelocity && copy.isDynamic)
            DriveByVelocity(copy.position, deltaTime);
        return true;
    }
    if (newest.IsAtRest()) {
        extrapolatedLastFrame = false;
        targetTempState = newest;
        if (newest.teleport)
            stopEasing();
        return newest.teleport || !byVelocity;
    }
    const bool withinLimits = extrapolate(time, copy, deltaTime);
    // Set after the call, because extrapolate reads it to learn whether it is continuing or
    // starting afresh.
    extrapolatedLastFrame = true;
    if (byVelocity) {
        // Replaces the stepwise guess with a straight line from the newest state: from 10 m at 20
        // m/s, 0.1 seconds later is 12 m. The velocity is set anew because DriveByVelocity bends
        // it at each update.
        targetTempState.velocity = newest.velocity;
        targetTempState.position =
            newest.position + newest.velocity * (time - newest.ownerTimestamp);
        DriveByVelocity(copy.position, deltaTime);
    }
    return withinLimits;
}

void StateReplay::interpolate(float time) {
    size_t startIndex = 0;
    // Finds the newest state that is not after `time`; the end is its newer neighbour. Stamps
    // 10.3, 10.2, 10.1 and time 10.25 give start 1, end 0 and t = 0.5. If all are later, start is
    // the oldest and Lerp holds t at 0.
    while (startIndex + 1 < _states.size() && _states[startIndex].ownerTimestamp > time)
        ++startIndex;
    const StateCar& start = _states[startIndex];
    size_t endIndex = startIndex > 0 ? startIndex - 1 : 0;
    // The older of two states is a teleport still ahead: it becomes its own end, so the copy jumps
    // there at once.
    if (time < start.ownerTimestamp && start.teleport && _states.size() == 2)
        endIndex = startIndex;
    const StateCar& end = _states[endIndex];

    const float span = end.ownerTimestamp - start.ownerTimestamp;
    float t = span != 0 ? (time - start.ownerTimestamp) / span : 1;
    // Nothing is shown between the two sides of a teleport: the end state is taken whole.
    if (end.teleport || PassesTeleport(startIndex, endIndex)) {
        t = 1;
        stopEasing();
    }
    latestEndStateUsed = end.serial;
    targetTempState = StateCar::Lerp(start, end, t);
    Snap(start, end);
}

// Whether the time has skipped over a teleport since the last interpolation.
bool StateReplay::PassesTeleport(size_t start, size_t end) const {
    size_t last = 0;
    while (last < _states.size() && _states[last].serial != latestEndStateUsed)
        ++last;
    if (last == _states.size() || last == end || last <= start)
        return false;
    // Runs from the new start up to, but without, the end used last time, which has been shown
    // already. With that end at 4 and a start at 2, states 2 and 3 are looked at.
    return std::any_of(_states.begin() + long(start), _states.begin() + long(last),
                       [](const StateCar& state) { return state.teleport; });
}

void StateReplay::Snap(const StateCar& start, const StateCar& end) {
    const auto snap = [&](auto member, float apart, float threshold, bool& dontEase) {
        // With a threshold of 5, states 8 m apart show the end's position instead of the blend.
        // Once a threshold is set, easing is off for that member at smaller distances too.
        if (threshold == 0)
            return;
        if (apart > threshold)
            targetTempState.*member = end.*member;
        dontEase = true;
    };
    snap(&StateCar::position, glm::distance(start.position, end.position),
         _settings.snapPositionThreshold, dontEasePosition);
    snap(&StateCar::scale, glm::distance(start.scale, end.scale), _settings.snapScaleThreshold,
         dontEaseScale);
    snap(&StateCar::rotation, AngleBetween(start.rotation, end.rotation),
         _settings.snapRotationThreshold, dontEaseRotation);
}

bool StateReplay::extrapolate(float time, const Copy& copy, float deltaTime) {
    const StateCar& newest = _states.front();
    StateCar& target = targetTempState;
    // The target keeps the stamp of the state it started from, so a newer state is noticed here
    // and the guess starts over from it.
    if (!extrapolatedLastFrame || newest.ownerTimestamp > target.ownerTimestamp) {
        target = newest;
        timeSpentExtrapolating = 0;
    }
    if (_settings.extrapolationMode == ExtrapolationMode::None)
        return false;
    EstimateVelocities();

    const bool moving = HasMotion(target.velocity);
    const bool turning = HasMotion(target.angularVelocity);
    const bool tooLong = _settings.useExtrapolationTimeLimit &&
                         timeSpentExtrapolating > _settings.extrapolationTimeLimit;
    if (tooLong || (!moving && !turning))
        return false;

    // The first step covers the whole gap since the newest state, say 0.03 seconds; later ones add
    // one frame each.
    const float seconds = timeSpentExtrapolating != 0 ? deltaTime : time - target.ownerTimestamp;
    timeSpentExtrapolating += seconds;
    if (moving) {
        target.position += target.velocity * seconds;
        // A car with no vertical speed is taken to be supported, and gravity would sink it into
        // the ground.
        if (std::abs(target.velocity.y) >= SLOWEST_MOTION)
            target.velocity += copy.gravity * seconds;
    }
    if (turning) {
        const Vec3 spin = target.angularVelocity;
        target.rotation =
            AngleAxis(seconds * glm::length(spin), Normalized(spin)) * target.rotation;
    }
    return !_settings.useExtrapolationDistanceLimit ||
           glm::distance(target.position, newest.position) < _settings.extrapolationDistanceLimit;
}

// From the last two states, for the velocities that do not travel.
void StateReplay::EstimateVelocities() {
    if (_states.size() < 2)
        return;
    const StateCar& newest = _states.front();
    // States with the newest's own stamp are skipped, since they would give a division by zero. If
    // no other is found, the newest is measured against itself over 1 second, which gives no
    // motion.
    const auto older = std::find_if(_states.begin(), _states.end(), [&](const StateCar& state) {
        return state.ownerTimestamp != newest.ownerTimestamp;
    });
    const StateCar& from = older == _states.end() ? newest : *older;
    const float seconds = &from == &newest ? 1 : newest.ownerTimestamp - from.ownerTimestamp;

    if (_settings.syncVelocity == SyncMode::NONE && !newest.atPositionalRest)
        targetTempState.velocity = (newest.position - from.position) / seconds;
    if (_settings.syncAngularVelocity == SyncMode::NONE && !newest.atRotationalRest) {
        const Vec3 turn = ToEuler(newest.rotation * glm::conjugate(from.rotation));
        // Each angle is taken the short way round, so 350 degrees in 0.1 seconds counts as -100
        // degrees per second.
        for (int axis = 0; axis < 3; ++axis)
            targetTempState.angularVelocity[axis] = DeltaAngle(0, turn[axis]) / seconds;
    }
}

// The further the copy would end up from the target, the more its velocity aims at it.
void StateReplay::DriveByVelocity(Vec3 position, float deltaTime) {
    if (deltaTime <= 0)
        return;
    StateCar& target = targetTempState;
    const float limit = _settings.maxPositionDifferenceForVelocitySyncing;
    const Vec3 predicted = position + target.velocity * deltaTime;
    // Grows with the square of the miss, up to 1 at the limit, which must not be 0. With a limit
    // of 1 m, a frame of 0.02 seconds, 20 m/s and a target 0.9 m ahead, the miss is 0.5 m and the
    // share 0.25, so the speed goes a quarter of the way to 45, to 26.25 m/s.
    const float share = std::min(1.0f, SqrLength(target.position - predicted) / (limit * limit));
    target.velocity = Lerp(target.velocity, (target.position - position) / deltaTime, share);
}

} // namespace Ferrow
