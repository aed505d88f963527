// How a FerrowCar sends and replays its car. The settings decide the layout of its message, so they
// must be the same on every device.
#pragma once

#include "Core/Math.h"

#include <functional>

namespace Ferrow {

struct StateCar;

// The axes of a vector that travel.
enum class SyncMode { XYZ, XY, XZ, YZ, X, Y, Z, NONE };

inline bool IsSyncing(SyncMode mode, int axis) {
    constexpr uint8_t AXES[] = {0b111, 0b011, 0b101, 0b110, 0b001, 0b010, 0b100, 0};
    return AXES[size_t(mode)] >> axis & 1;
}

// `own`, with the axes that travel taken from `received`.
inline Vec3 WithSyncedAxes(Vec3 own, Vec3 received, SyncMode mode) {
    for (int axis = 0; axis < 3; ++axis)
        if (IsSyncing(mode, axis))
            own[axis] = received[axis];
    return own;
}

enum class ExtrapolationMode { None, Limited, Unlimited };
enum class WhenToUpdateTransform { EveryFrame, EveryPhysicsStep };

// Seconds, metres and degrees.
struct FerrowSettings {
    // How far behind the owner's clock the copy is shown.
    float interpolationBackTime = 0.12f;

    ExtrapolationMode extrapolationMode = ExtrapolationMode::Limited;
    bool useExtrapolationTimeLimit = true;
    float extrapolationTimeLimit = 5;
    bool useExtrapolationDistanceLimit = false;
    float extrapolationDistanceLimit = 20;

    // The smallest change worth sending; 0 sends any.
    float sendPositionThreshold = 0;
    float sendRotationThreshold = 0;
    float sendScaleThreshold = 0;
    float sendVelocityThreshold = 0;
    float sendAngularVelocityThreshold = 0;

    // The smallest difference worth applying; 0 applies any.
    float receivedPositionThreshold = 0;
    float receivedRotationThreshold = 0;

    // Two states further apart than this are jumped between; 0 never jumps.
    float snapPositionThreshold = 0;
    float snapRotationThreshold = 0;
    float snapScaleThreshold = 0;

    // The share of the remaining difference that each update makes up.
    float positionLerpSpeed = 0.85f;
    float gasLerpSpeed = 0.85f;
    float brakeLerpSpeed = 0.85f;
    float steerLerpSpeed = 0.85f;
    float handbrakeLerpSpeed = 0.85f;
    float clutchLerpSpeed = 0.85f;
    float rotationLerpSpeed = 0.85f;
    float scaleLerpSpeed = 0.85f;

    // The estimate of the owner's clock drifts this fast, and jumps an error beyond the threshold.
    float timeCorrectionSpeed = 0.1f;
    float snapTimeThreshold = 0.3f;

    SyncMode syncPosition = SyncMode::XYZ;
    SyncMode syncRotation = SyncMode::XYZ;
    SyncMode syncScale = SyncMode::XYZ;
    SyncMode syncVelocity = SyncMode::XYZ;
    SyncMode syncAngularVelocity = SyncMode::XYZ;

    // Half floats.
    bool isPositionCompressed = false;
    bool isRotationCompressed = false;
    bool isScaleCompressed = false;
    bool isVelocityCompressed = false;
    bool isAngularVelocityCompressed = false;

    // The clock is a float, and starts over at `maxLocalTime` before it gets too coarse.
    bool automaticallyResetTime = true;
    float maxLocalTime = 4096;
    float minTimePrecision = 1.0f / 4096;

    bool isSmoothingAuthorityChanges = false;
    WhenToUpdateTransform whenToUpdateTransform = WhenToUpdateTransform::EveryFrame;
    // Optional: whether to accept a state, given the last one accepted.
    std::function<bool(const StateCar& received, const StateCar& latest)> validateStateMethod;
    bool setVelocityInsteadOfPositionOnNonOwners = false;
    bool useLocalTransformOnly = false;
    float maxPositionDifferenceForVelocitySyncing = 10;
    // Unchanged ticks after which the owner declares rest.
    int atRestThresholdCount = 1;

    // For a car that others must see drive: its copy keeps the owner's speed, so that its wheels
    // roll and its engine revs as the car's own do. Its speed is bent towards where it should be
    // from a metre off, which keeps it within a fraction of a metre of that.
    static FerrowSettings ForCars() {
        return {.setVelocityInsteadOfPositionOnNonOwners = true,
                .maxPositionDifferenceForVelocitySyncing = 1};
    }
};

} // namespace Ferrow
