// Numbers and flags in fewer bytes, as the car messages carry them.
#pragma once

#include "Core/Math.h"

#include <array>

namespace CompressionExtensions {

// IEEE 754 binary16. Truncates instead of rounding: other clients expect exactly these bits.
uint16_t ToHalf(float value);
float FromHalf(uint16_t half);

// Euler degrees as the messages have them: in 0..360, but for a hair below zero, which stays there.
Vec3 PositiveEuler(Quat rotation);

// 0..1 in one byte.
struct ByteFloat {
    uint8_t value = 0;

    ByteFloat() = default;
    explicit ByteFloat(float share);
    explicit operator float() const { return value / 255.0f; }
};

uint8_t ToByteFloatValue(float share);
ByteFloat ToByteFloat(uint8_t value);

// Eight flags; the first is bit 0.
struct BytePack {
    uint8_t Byte = 0;

    BytePack() = default;
    explicit BytePack(uint8_t byte) : Byte(byte) {}
    explicit BytePack(const std::array<bool, 8>& flags);

    bool GetBit(size_t position) const { return Byte >> position & 1; }
    void SetBit(size_t position, bool set);
    std::array<bool, 8> Deconstruct() const;
    // "True False False ..."
    std::string ToString() const;
};

} // namespace CompressionExtensions
