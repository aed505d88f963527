// A FerrowCar's message: three bytes of flags, the owner's time, and the fields that are flagged.
#pragma once

#include "Race/Sync/ByteStream.h"
#include "Race/Sync/Ferrow/FerrowSettings.h"
#include "Race/Sync/Ferrow/StateCar.h"

namespace Ferrow {

struct NetworkStateCar {
    // The three flag bytes as one little-endian number. The first five follow ANALOG_INPUTS.
    enum Mask : uint32_t {
        gasMask = 1,
        brakeMask = 2,
        steerMask = 4,
        handbrakeMask = 8,
        clutchMask = 16,
        gearMask = 64,
        directionMask = 128,
        changingGearMask = 1 << 8,
        lowBeamMask = 2 << 8,
        positionMask = 1 << 16,
        rotationMask = 2 << 16,
        scaleMask = 4 << 16,
        velocityMask = 8 << 16,
        angularVelocityMask = 16 << 16,
        atPositionalRestMask = 64 << 16,
        atRotationalRestMask = 128 << 16,
    };

    StateCar state;
    uint32_t fields = 0; // the rest bits come from `state`
    int ownerChangeIndicator = 1;

    void Serialize(ByteWriter& writer, const FerrowSettings& settings) const;
    // Fields that the message leaves out keep what `state` holds. False for a message that is cut
    // short or has an impossible number.
    bool Deserialize(ByteReader& reader, const FerrowSettings& settings);

    // Copies the flagged fields alone.
    void CopyFieldsTo(StateCar& other) const;
};

// A car may grow or shrink, but not turn inside out, vanish, or cover the course, for its colliders
// follow its scale. Only the axes that travel are looked at.
inline constexpr float LARGEST_SCALE = 100;
bool IsPlausibleScale(Vec3 scale, SyncMode mode = SyncMode::XYZ);

} // namespace Ferrow
