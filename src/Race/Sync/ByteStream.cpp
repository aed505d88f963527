/*
 * Packs numbers low byte first and reads them back, holding floats to a plausible range. A message
 * that ends early gives zeros and a raised flag, for the caller to check once at the end.
 */
#include "Race/Sync/ByteStream.h"

#include "Race/Sync/CompressionExtensions.h"

#include <bit>

bool IsPlausible(float value) {
    // A NaN fails this comparison and infinity exceeds the limit, so both count as implausible.
    return std::abs(value) <= 1e7f;
}

bool IsPlausible(Vec3 value) {
    return IsPlausible(value.x) && IsPlausible(value.y) && IsPlausible(value.z);
}

void ByteWriter::UInt16(uint16_t value) {
    Byte(uint8_t(value));
    Byte(uint8_t(value >> 8));
}

void ByteWriter::Float(float value) {
    const auto bits = std::bit_cast<uint32_t>(value);
    UInt16(uint16_t(bits));
    UInt16(uint16_t(bits >> 16));
}

void ByteWriter::Half(float value) {
    UInt16(CompressionExtensions::ToHalf(value));
}

uint8_t ByteReader::Byte() {
    if (_rest.empty()) {
        _ranOut = true;
        return 0;
    }
    return std::exchange(_rest, _rest.subspan(1)).front();
}

uint16_t ByteReader::UInt16() {
    // The low byte needs its own statement: within one expression the two reads could happen in
    // either order.
    const uint8_t low = Byte();
    return uint16_t(low | Byte() << 8);
}

float ByteReader::Float() {
    const uint32_t low = UInt16();
    return Checked(std::bit_cast<float>(low | uint32_t(UInt16()) << 16));
}

float ByteReader::Half() {
    return Checked(CompressionExtensions::FromHalf(UInt16()));
}

float ByteReader::Checked(float value) {
    _sawImplausibleNumber |= !_ranOut && !IsPlausible(value);
    return value;
}
