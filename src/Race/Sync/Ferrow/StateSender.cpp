/*
 * Turns the car's state at each tick into a message with just the fields that differ enough from
 * the last ones sent, or into nothing. The rest states are updated first, since coming to rest or
 * leaving it forces a full message, and only then are the changed fields gathered against
 * _lastSent. If movement has just begun, the pose is restated as the resting one. The car's real
 * pose and time are remembered last, for the next call.
 */
#include "Race/Sync/Ferrow/StateSender.h"

namespace Ferrow {

using enum NetworkStateCar::Mask;

bool almostEqual(Vec3 a, Vec3 b, float precision) {
    return glm::all(glm::lessThanEqual(glm::abs(a - b), Vec3(precision)));
}

bool IsSame(Vec3 a, Vec3 b) {
    // The length is squared, so points up to about 0.00001 units apart count as the same.
    return SqrLength(a - b) < 1e-10f;
}

bool IsSame(Quat a, Quat b) {
    // For unit quaternions the dot product is the cosine of half the angle between them, so this
    // allows about 0.16 degrees.
    return glm::dot(a, b) > 0.999999f;
}

std::optional<NetworkStateCar> StateSender::sendState(const StateCar& car) {
    // A part that is not synced counts as resting, so it can neither force a message nor have its
    // resting pose restated.
    if (_settings.syncPosition == SyncMode::NONE)
        restStatePosition = RestState::AT_REST;
    else
        UpdateRest(restStatePosition, samePositionCount,
                   IsSame(positionLastAttemptedToSend, car.position),
                   !almostEqual(car.position, latestTeleportedFromPosition, 0.005f));
    if (_settings.syncRotation == SyncMode::NONE)
        restStateRotation = RestState::AT_REST;
    else
        UpdateRest(restStateRotation, sameRotationCount,
                   IsSame(rotationLastAttemptedToSend, car.rotation),
                   !IsSame(car.rotation, latestTeleportedFromRotation));

    NetworkStateCar message{car, ChangedControls(car) | ChangedVectors(car)};
    message.state.atPositionalRest = restStatePosition == RestState::AT_REST;
    message.state.atRotationalRest = restStateRotation == RestState::AT_REST;
    RestateRestingPose(message.state);
    // Comes after the restating, so that what is compared against later is the message's pose and
    // not the car's own.
    message.CopyFieldsTo(_lastSent);

    // Kept even when nothing is sent. RestateRestingPose needs the values of the previous tick, so
    // these must not be set before it has run.
    positionLastAttemptedToSend = car.position;
    rotationLastAttemptedToSend = car.rotation;
    lastTimeAttemptedToSend = car.ownerTimestamp;
    forceStateSend = false;
    return message.fields != 0 ? std::optional(message) : std::nullopt;
}

void StateSender::UpdateRest(RestState& rest, int& sameCount, bool unchanged,
                             bool leftTeleportPose) {
    if (unchanged) {
        // With a threshold of 3 and a count of 0, the third unchanged tick brings the rest. A
        // changed tick while MOVING starts the count again.
        if (rest != RestState::AT_REST && ++sameCount == _settings.atRestThresholdCount) {
            sameCount = 0;
            rest = RestState::AT_REST;
            forceStateSend = true;
        }
    } else if (rest == RestState::JUST_STARTED_MOVING) {
        rest = RestState::MOVING;
    } else if (rest == RestState::AT_REST && leftTeleportPose) {
        rest = RestState::JUST_STARTED_MOVING;
        forceStateSend = true;
    } else {
        sameCount = 0;
    }
}

uint32_t StateSender::ChangedControls(const CarControls& car) const {
    uint32_t fields = 0;
    const auto check = [&](uint32_t mask, auto member) {
        if (forceStateSend || car.*member != _lastSent.*member)
            fields |= mask;
    };
    // The masks of the analog inputs must be consecutive bits in the order of ANALOG_INPUTS,
    // starting at gasMask.
    for (size_t i = 0; i < ANALOG_INPUTS.size(); ++i)
        check(gasMask << i, ANALOG_INPUTS[i]);
    check(gearMask, &CarControls::gear);
    check(directionMask, &CarControls::direction);
    check(changingGearMask, &CarControls::changingGear);
    check(lowBeamMask, &CarControls::lowBeamHeadLightsOn);
    return fields;
}

uint32_t StateSender::ChangedVectors(const StateCar& car) const {
    uint32_t fields = 0;
    const auto check = [&](uint32_t mask, auto member, SyncMode mode, float threshold) {
        const auto &now = car.*member, &sent = _lastSent.*member;
        float change = 0;
        if constexpr (std::is_same_v<decltype(now), const Quat&>)
            change = AngleBetween(now, sent);
        else
            change = glm::distance(now, sent);
        // Measured from the last sent value and not from the last tick, so slow drift adds up:
        // with a threshold of 0.1, steps of 0.04 are sent at the third, 0.12 away. A threshold of
        // 0 sends whatever IsSame tells apart.
        const bool changed = !IsSame(now, sent) && (threshold == 0 || change > threshold);
        // A field whose mode is NONE stays out even of a forced state.
        if (mode != SyncMode::NONE && (forceStateSend || changed))
            fields |= mask;
    };
    const FerrowSettings& s = _settings;
    check(positionMask, &StateCar::position, s.syncPosition, s.sendPositionThreshold);
    check(rotationMask, &StateCar::rotation, s.syncRotation, s.sendRotationThreshold);
    check(scaleMask, &StateCar::scale, s.syncScale, s.sendScaleThreshold);
    check(velocityMask, &StateCar::velocity, s.syncVelocity, s.sendVelocityThreshold);
    check(angularVelocityMask, &StateCar::angularVelocity, s.syncAngularVelocity,
          s.sendAngularVelocityThreshold);
    return fields;
}

// The first state after a rest is the resting pose at the time it was last seen, so that the others
// interpolate from there and not from when the rest began.
void StateSender::RestateRestingPose(StateCar& state) const {
    const bool moved = restStatePosition == RestState::JUST_STARTED_MOVING;
    const bool turned = restStateRotation == RestState::JUST_STARTED_MOVING;
    if (!moved && !turned)
        return;
    // The part that did not just start takes the previous tick's pose, to fit the timestamp set
    // below.
    state.position = moved ? _lastSent.position : positionLastAttemptedToSend;
    state.rotation = turned ? _lastSent.rotation : rotationLastAttemptedToSend;
    state.ownerTimestamp = lastTimeAttemptedToSend;
}

} // namespace Ferrow
