/*
 * Decides when a value is far enough from the last one sent, and turns it into bytes and back. On
 * the way out PreWrite comes before compression, and on the way in PostRead comes after
 * decompression. The bytes do not tell whether they are compressed, so both sides need the same
 * Compress setting.
 */
#include "Race/Sync/SyncItems.h"

#include "Race/Sync/CompressionExtensions.h"

using namespace CompressionExtensions;

namespace {

template <class T>
T Through(const std::function<T(T)>& optionalStep, T value) {
    return optionalStep ? optionalStep(value) : value;
}

void WriteVector(ByteWriter& writer, Vec3 value, bool half) {
    for (const float axis : {value.x, value.y, value.z})
        writer.Real(axis, half);
}

Vec3 ReadVector(ByteReader& reader, bool half) {
    Vec3 value;
    for (int axis = 0; axis < 3; ++axis)
        value[axis] = reader.Real(half);
    return value;
}

} // namespace

bool FloatSyncItem::HasChanged(float current) const {
    // The bound is inclusive, so a Precision of 0 reports a change even for an equal value.
    return std::abs(current - lastSent) >= Precision;
}

void FloatSyncItem::Serialize(ByteWriter& writer, float value) const {
    value = Through(PreWrite, value);
    Compress ? writer.Byte(ToByteFloatValue(value)) : writer.Float(value);
}

float FloatSyncItem::Deserialize(ByteReader& reader) const {
    // Skip comes through here as well, so PostRead also runs for values that are never applied.
    return Through(PostRead, Compress ? float(ToByteFloat(reader.Byte())) : reader.Float());
}

bool Vector3SyncItem::HasChanged(Vec3 current) const {
    const float squared = SqrLength(current - lastSent);
    // With IsSqrMagnitude, a Precision of 0.25 stands for a distance of 0.5, and the root is
    // spared.
    return (IsSqrMagnitude ? squared : std::sqrt(squared)) >= Precision;
}

void Vector3SyncItem::Serialize(ByteWriter& writer, Vec3 value) const {
    WriteVector(writer, Through(PreWrite, value), Compress);
}

Vec3 Vector3SyncItem::Deserialize(ByteReader& reader) const {
    return Through(PostRead, ReadVector(reader, Compress));
}

bool QuaternionSyncItem::HasChanged(Quat current) const {
    return AngleBetween(current, lastSent) >= Precision;
}

void QuaternionSyncItem::Serialize(ByteWriter& writer, Quat value) const {
    if (Compress)
        return WriteVector(writer, PositiveEuler(value) * DEG_TO_RAD, true);
    WriteVector(writer, {value.x, value.y, value.z}, false);
    writer.Float(value.w);
}

Quat QuaternionSyncItem::Deserialize(ByteReader& reader) const {
    const Vec3 read = ReadVector(reader, Compress);
    if (Compress)
        return FromEuler(read * RAD_TO_DEG);
    // Four free numbers need not be a rotation. One that is far from any would turn the car into
    // a shape that the physics cannot take.
    const Quat rotation(reader.Float(), read);
    const float length = glm::length(rotation);
    // Negated so that a NaN length is refused too. The numbers 1, 1, 1, 1 have length 2 and are
    // refused, while 0.6, 0, 0, 0.6 have about 0.85 and are scaled to 1.
    if (!(length > 0.5f && length < 2))
        reader.Refuse();
    return length > 0 ? rotation / length : Quat();
}

bool BoolPackSyncItem::ShouldSend(bool force) const {
    return force || std::any_of(boolInfos.begin(), boolInfos.end(),
                                [](const BoolInfo& info) { return info.get() != info.last; });
}

void BoolPackSyncItem::Write(ByteWriter& writer) {
    BytePack pack;
    // An entry's index is its bit, so both sides must list the same flags in the same order.
    for (size_t i = 0; i < boolInfos.size(); ++i)
        pack.SetBit(i, boolInfos[i].last = boolInfos[i].get());
    writer.Byte(pack.Byte);
}

void BoolPackSyncItem::Read(ByteReader& reader) {
    const BytePack pack(reader.Byte());
    // The reader is asked before the first flag is set, so a missing byte changes none of them.
    for (size_t i = 0; i < boolInfos.size() && !reader.RanOut(); ++i)
        boolInfos[i].set(pack.GetBit(i));
}
