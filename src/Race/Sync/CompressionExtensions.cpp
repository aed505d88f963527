/*
 * Packs floats into 16 or 8 bits and eight flags into one byte, working on the bits directly, with
 * the matching ways back.
 */
#include "Race/Sync/CompressionExtensions.h"

#include <bit>

namespace CompressionExtensions {

uint16_t ToHalf(float value) {
    const auto bits = std::bit_cast<uint32_t>(value);
    const uint32_t sign = bits >> 16 & 0x8000;
    const int exponent = int(bits >> 23 & 0xFF) - 127;
    const uint32_t mantissa = bits & 0x7FFFFF;
    if (exponent < -24)
        return uint16_t(sign);
    // Below 2^-14 a half has no implied leading 1, so it is written into the mantissa and shifted
    // into place: 2^-15 becomes 0x200, which FromHalf reads as 512 * 2^-24.
    if (exponent < -14)
        return uint16_t(sign | (mantissa | 0x800000) >> (-exponent - 1));
    if (exponent <= 15)
        return uint16_t(sign | uint32_t(exponent + 15) << 10 | mantissa >> 13);
    // Finite values from 65536 up become infinity; only exponent 128, which is infinity or NaN,
    // hands on its mantissa.
    return uint16_t(sign | 0x7C00 | (exponent == 128 ? mantissa >> 13 : 0));
}

float FromHalf(uint16_t half) {
    const int exponent = half >> 10 & 0x1F;
    const int mantissa = half & 0x3FF;
    const float magnitude = exponent == 0   ? std::ldexp(float(mantissa), -24)
                            : exponent < 31 ? std::ldexp(float(mantissa + 0x400), exponent - 25)
                            : mantissa == 0 ? INFINITY
                                            : NAN;
    return half & 0x8000 ? -magnitude : magnitude;
}

Vec3 PositiveEuler(Quat rotation) {
    Vec3 angles = ToEuler(rotation);
    for (int axis = 0; axis < 3; ++axis)
        if (angles[axis] > 359.99426f)
            angles[axis] -= 360;
    return angles;
}

// nearbyint takes halves to the even neighbour. NaN fails the comparison and becomes 0.
ByteFloat::ByteFloat(float share)
    : value(share > 0 ? uint8_t(std::nearbyint(std::min(share, 1.0f) * 255)) : 0) {}

uint8_t ToByteFloatValue(float share) {
    return ByteFloat(share).value;
}

// Takes the byte as it is, so 255 stands for 1; ByteFloat's own constructor would clamp and scale
// it as a share.
ByteFloat ToByteFloat(uint8_t value) {
    ByteFloat result;
    result.value = value;
    return result;
}

BytePack::BytePack(const std::array<bool, 8>& flags) {
    for (size_t i = 0; i < flags.size(); ++i)
        SetBit(i, flags[i]);
}

void BytePack::SetBit(size_t position, bool set) {
    // The bit is cleared before it is set, so its old value does not matter: setting bit 2 of 1
    // gives 5.
    Byte = uint8_t((Byte & ~(1u << position)) | unsigned(set) << position);
}

std::array<bool, 8> BytePack::Deconstruct() const {
    std::array<bool, 8> flags{};
    for (size_t i = 0; i < flags.size(); ++i)
        flags[i] = GetBit(i);
    return flags;
}

std::string BytePack::ToString() const {
    std::string text;
    for (const bool flag : Deconstruct())
        text += flag ? " True" : " False";
    return text.substr(1);
}

} // namespace CompressionExtensions
