// Little-endian numbers in and out of a car message.
#pragma once

#include "Core/Bytes.h"
#include "Core/Math.h"

// Finite, and small enough for the physics to survive it. For numbers from other players.
bool IsPlausible(float value);
bool IsPlausible(Vec3 value);

class ByteWriter {
public:
    void Byte(uint8_t value) { bytes.push_back(value); }
    void UInt16(uint16_t value);
    void Float(float value);
    void Half(float value);
    void Real(float value, bool half) { half ? Half(value) : Float(value); }

    Bytes bytes;
};

// Reading past the end gives zeros. Check the two flags before using what was read.
class ByteReader {
public:
    explicit ByteReader(ByteSpan bytes) : _rest(bytes) {}

    uint8_t Byte();
    uint16_t UInt16();
    float Float();
    float Half();
    float Real(bool half) { return half ? Half() : Float(); }

    bool RanOut() const { return _ranOut; }
    bool SawImplausibleNumber() const { return _sawImplausibleNumber; }
    // For a value that no sender could have meant, however finite its numbers.
    void Refuse() { _sawImplausibleNumber |= !_ranOut; }

private:
    float Checked(float value);

    ByteSpan _rest;
    bool _ranOut = false;
    bool _sawImplausibleNumber = false;
};
