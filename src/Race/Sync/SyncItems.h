// The values that make up a car's network state. Each reads itself from the car, knows whether it
// has changed enough to be sent, and hands what arrives to the other side's car.
#pragma once

#include "Race/Sync/ByteStream.h"

#include <functional>

class ISyncItem {
public:
    virtual ~ISyncItem() = default;

    virtual bool ShouldSend(bool force) const = 0;
    virtual void Write(ByteWriter& writer) = 0;
    // Applies nothing when the reader runs out.
    virtual void Read(ByteReader& reader) = 0;
    // Reads without applying, to look a message over first.
    virtual void Skip(ByteReader& reader) const = 0;
};

template <class T>
class SyncItem : public ISyncItem {
public:
    T lastSent = T() * 0.0f; // before compression; all zeros at first, a rotation too
    std::function<T()> GetCurrent;
    std::function<void(T)> SetReceived;
    std::function<void(T)> PostSet; // optional
    float Precision = 0;

    bool ShouldSend(bool force) const final { return force || HasChanged(GetCurrent()); }

    void Write(ByteWriter& writer) final {
        lastSent = GetCurrent();
        Serialize(writer, lastSent);
    }

    void Read(ByteReader& reader) final {
        const T value = Deserialize(reader);
        if (reader.RanOut())
            return;
        SetReceived(value);
        if (PostSet)
            PostSet(value);
    }

    void Skip(ByteReader& reader) const final { Deserialize(reader); }

private:
    virtual bool HasChanged(T current) const = 0;
    virtual void Serialize(ByteWriter& writer, T value) const = 0;
    virtual T Deserialize(ByteReader& reader) const = 0;
};

class FloatSyncItem final : public SyncItem<float> {
public:
    bool Compress = false;                // 0..1 in one byte
    std::function<float(float)> PreWrite; // optional, like PostRead
    std::function<float(float)> PostRead;

private:
    bool HasChanged(float current) const override;
    void Serialize(ByteWriter& writer, float value) const override;
    float Deserialize(ByteReader& reader) const override;
};

class ByteSyncItem final : public SyncItem<uint8_t> {
    bool HasChanged(uint8_t current) const override { return current != lastSent; }
    void Serialize(ByteWriter& writer, uint8_t value) const override { writer.Byte(value); }
    uint8_t Deserialize(ByteReader& reader) const override { return reader.Byte(); }
};

class Vector3SyncItem final : public SyncItem<Vec3> {
public:
    bool Compress = false;       // half floats
    bool IsSqrMagnitude = false; // Precision is a squared length
    std::function<Vec3(Vec3)> PreWrite;
    std::function<Vec3(Vec3)> PostRead;

private:
    bool HasChanged(Vec3 current) const override;
    void Serialize(ByteWriter& writer, Vec3 value) const override;
    Vec3 Deserialize(ByteReader& reader) const override;
};

// Precision is in degrees.
class QuaternionSyncItem final : public SyncItem<Quat> {
public:
    bool Compress = false; // Euler radians as half floats

private:
    bool HasChanged(Quat current) const override;
    void Serialize(ByteWriter& writer, Quat value) const override;
    Quat Deserialize(ByteReader& reader) const override;
};

struct BoolInfo {
    std::function<bool()> get;
    std::function<void(bool)> set;
    bool last = false;
};

class BoolPackSyncItem final : public ISyncItem {
public:
    std::vector<BoolInfo> boolInfos; // eight at most

    bool ShouldSend(bool force) const override;
    void Write(ByteWriter& writer) override;
    void Read(ByteReader& reader) override;
    void Skip(ByteReader& reader) const override { reader.Byte(); }
};
