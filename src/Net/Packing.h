// Values to bytes and back, as MessagePack.
#pragma once

#include "Net/Value.h"

namespace Net {

struct UnpackLimits {
    size_t values = 4096;
    size_t depth = 8;
};

// Appends to `out`.
void Pack(const Value& value, Bytes& out);

// Every value in `bytes`, in order. Nothing when they are malformed or beyond the limits.
std::optional<Array> Unpack(ByteSpan bytes, UnpackLimits limits = {});

} // namespace Net
