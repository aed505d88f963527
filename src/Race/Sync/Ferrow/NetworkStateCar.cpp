/*
 * Turns a car's state into a compact message, reads it back, and merges the fields that came into
 * another state. Serialize and Deserialize both go through VisitFields, which fixes the order of
 * the fields, while FieldWriter or FieldReader handles each one. The flags go first, since the
 * reader needs them to know what follows. Nothing in the message tells which axes travel or which
 * numbers are half floats, so both ends take that from their settings.
 */
#include "Race/Sync/Ferrow/NetworkStateCar.h"

#include "Race/Sync/CompressionExtensions.h"

namespace Ferrow {

namespace {

using enum NetworkStateCar::Mask;

struct VectorFormat {
    SyncMode mode;
    bool half;
    bool isAngle = false; // degrees, but radians when a half float
};

// The message's layout, for both directions: `visit` gets each flagged field in turn.
template <class State, class Visit>
void VisitFields(State& state, uint32_t fields, const FerrowSettings& s, Visit visit) {
    // A field without its flag takes no bytes. Vectors and rotations come with a format and the
    // other fields without, which together with the type picks the visitor's overload.
    const auto field = [&](uint32_t mask, auto& value, auto... format) {
        if (fields & mask)
            visit(value, format...);
    };
    // Relies on ANALOG_INPUTS having the order of the masks: index 2 gives 1 << 2 = 4, which is
    // steerMask.
    for (size_t i = 0; i < ANALOG_INPUTS.size(); ++i)
        field(gasMask << i, state.*ANALOG_INPUTS[i]);
    field(gearMask, state.gear);
    field(directionMask, state.direction);
    field(changingGearMask, state.changingGear);
    field(lowBeamMask, state.lowBeamHeadLightsOn);
    field(positionMask, state.position, VectorFormat{s.syncPosition, s.isPositionCompressed});
    field(rotationMask, state.rotation, VectorFormat{s.syncRotation, s.isRotationCompressed, true});
    field(scaleMask, state.scale, VectorFormat{s.syncScale, s.isScaleCompressed});
    field(velocityMask, state.velocity, VectorFormat{s.syncVelocity, s.isVelocityCompressed});
    field(angularVelocityMask, state.angularVelocity,
          VectorFormat{s.syncAngularVelocity, s.isAngularVelocityCompressed, true});
}

struct FieldWriter {
    ByteWriter& writer;

    void operator()(float input) { writer.Half(input); }
    void operator()(uint8_t gear) { writer.Byte(gear); }
    void operator()(bool flag) { writer.Byte(flag); }
    void operator()(Quat rotation, VectorFormat format) {
        (*this)(CompressionExtensions::PositiveEuler(rotation), format);
    }
    void operator()(Vec3 vector, VectorFormat format) {
        // An axis left out takes no bytes, so XZ writes two numbers. An angle of 90 degrees goes
        // out as 90, or as about 1.571 when it is a half float.
        for (int axis = 0; axis < 3; ++axis)
            if (IsSyncing(format.mode, axis))
                writer.Real(vector[axis] * (format.isAngle && format.half ? DEG_TO_RAD : 1),
                            format.half);
    }
};

struct FieldReader {
    ByteReader& reader;

    void operator()(float& input) { input = reader.Half(); }
    void operator()(uint8_t& gear) { gear = reader.Byte(); }
    void operator()(bool& flag) { flag = reader.Byte() != 0; }
    void operator()(Quat& rotation, VectorFormat format) {
        Vec3 angles;
        (*this)(angles, format);
        rotation = FromEuler(angles);
    }
    void operator()(Vec3& vector, VectorFormat format) {
        // An axis that does not travel becomes 0 here and loses its former value, so the user of
        // the vector has to fill it in from elsewhere.
        for (int axis = 0; axis < 3; ++axis)
            vector[axis] = IsSyncing(format.mode, axis) ? reader.Real(format.half) : 0;
        if (format.isAngle && format.half)
            vector *= RAD_TO_DEG;
    }
};

} // namespace

bool IsPlausibleScale(Vec3 scale, SyncMode mode) {
    // The range is tested in the negative so that NaN, which fails both comparisons, is refused as
    // well. 0 is refused, 100 passes.
    for (int axis = 0; axis < 3; ++axis)
        if (IsSyncing(mode, axis) && !(scale[axis] > 0 && scale[axis] <= LARGEST_SCALE))
            return false;
    return true;
}

void NetworkStateCar::Serialize(ByteWriter& writer, const FerrowSettings& settings) const {
    const uint32_t flags = fields | (state.atPositionalRest ? atPositionalRestMask : 0u) |
                           (state.atRotationalRest ? atRotationalRestMask : 0u);
    // The mask fills 24 bits: position and rotation, 1 << 16 and 2 << 16, make the third byte 3.
    writer.UInt16(uint16_t(flags));
    writer.Byte(uint8_t(flags >> 16));
    writer.Float(state.ownerTimestamp);
    VisitFields(state, fields, settings, FieldWriter{writer});
    if (settings.isSmoothingAuthorityChanges)
        writer.Byte(uint8_t(ownerChangeIndicator));
    // The low byte alone travels, so 256 arrives as 0. That is enough for StateReplay, which looks
    // for a change and not for a larger number.
    if (settings.automaticallyResetTime)
        writer.Byte(uint8_t(state.localTimeResetIndicator));
}

// Writes into `state` as it reads, so after a false result part of it may be overwritten and it
// must not be used.
bool NetworkStateCar::Deserialize(ByteReader& reader, const FerrowSettings& settings) {
    fields = reader.UInt16();
    fields |= uint32_t(reader.Byte()) << 16;
    state.atPositionalRest = fields & atPositionalRestMask;
    state.atRotationalRest = fields & atRotationalRestMask;
    state.ownerTimestamp = reader.Float();
    VisitFields(state, fields, settings, FieldReader{reader});
    if (settings.isSmoothingAuthorityChanges)
        ownerChangeIndicator = reader.Byte();
    if (settings.automaticallyResetTime)
        state.localTimeResetIndicator = reader.Byte();
    // The mode has to be passed on, because FieldReader has put 0 in the axes that do not travel,
    // and 0 would fail the check.
    if (fields & scaleMask && !IsPlausibleScale(state.scale, settings.syncScale))
        reader.Refuse();
    return !reader.RanOut() && !reader.SawImplausibleNumber();
}

// The timestamps, rest flags and reset indicator stay as they are in `other`. A vector is copied
// whole, with the zeros of the axes that did not travel.
void NetworkStateCar::CopyFieldsTo(StateCar& other) const {
    const auto copy = [&](uint32_t mask, auto member) {
        if (fields & mask)
            other.*member = state.*member;
    };
    for (size_t i = 0; i < ANALOG_INPUTS.size(); ++i)
        copy(gasMask << i, ANALOG_INPUTS[i]);
    copy(gearMask, &StateCar::gear);
    copy(directionMask, &StateCar::direction);
    copy(changingGearMask, &StateCar::changingGear);
    copy(lowBeamMask, &StateCar::lowBeamHeadLightsOn);
    copy(positionMask, &StateCar::position);
    copy(rotationMask, &StateCar::rotation);
    copy(scaleMask, &StateCar::scale);
    copy(velocityMask, &StateCar::velocity);
    copy(angularVelocityMask, &StateCar::angularVelocity);
}

} // namespace Ferrow
