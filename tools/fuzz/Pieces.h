// How a fuzz input carries a sequence of messages.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace Fuzz {

// Each piece begins with its length, two bytes little-endian. A length beyond the end takes the
// rest.
inline std::vector<std::span<const uint8_t>> Pieces(std::span<const uint8_t> input) {
    std::vector<std::span<const uint8_t>> pieces;
    while (input.size() >= 2) {
        const size_t length = std::min<size_t>(input[0] | input[1] << 8, input.size() - 2);
        pieces.push_back(input.subspan(2, length));
        input = input.subspan(2 + length);
    }
    return pieces;
}

} // namespace Fuzz
