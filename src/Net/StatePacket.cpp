/*
 * Packs many views' states into one packet and takes it apart again. After a marker byte come, for
 * each state, the view id, the payload's size and the payload, both numbers in the variable length
 * that WriteNumber and ReadNumber share.
 */
#include "Net/StatePacket.h"

#include "Net/Limits.h"

namespace Net {

namespace {

constexpr uint8_t MARKER = 0;
// The marker, up to five bytes for a 32-bit view id, and two for a size, which reach to 16383.
constexpr size_t MOST_FRAMING = 1 + 5 + 2;

// Seven bits to a byte, lowest first; the top bit says that more follow.
void WriteNumber(Bytes& out, uint32_t number) {
    // 300 becomes 0xAC 0x02: its low seven bits, 0x2C, with the top bit set, then 300 >> 7 = 2.
    for (; number >= 0x80; number >>= 7)
        out.push_back(uint8_t(number | 0x80));
    out.push_back(uint8_t(number));
}

std::optional<int> ReadNumber(ByteSpan& in) {
    uint64_t number = 0;
    for (int shift = 0; shift < 35 && !in.empty(); shift += 7) {
        const uint8_t byte = in.front();
        in = in.subspan(1);
        number |= uint64_t(byte & 0x7F) << shift;
        // Five bytes can carry 35 bits, hence the 64-bit sum and this check before it becomes an
        // int.
        if (byte < 0x80)
            return number <= INT32_MAX ? std::optional<int>(int(number)) : std::nullopt;
    }
    return std::nullopt;
}

} // namespace

bool IsStatePacket(ByteSpan packet) {
    return !packet.empty() && packet.front() == MARKER;
}

bool AppendState(Bytes& packet, ViewState state) {
    if (packet.size() + MOST_FRAMING + state.payload.size() > Limits::STATE_PACKET_BYTES)
        return false;
    if (packet.empty())
        packet.push_back(MARKER);
    WriteNumber(packet, uint32_t(state.viewId));
    WriteNumber(packet, uint32_t(state.payload.size()));
    packet.insert(packet.end(), state.payload.begin(), state.payload.end());
    return true;
}

std::optional<std::vector<ViewState>> ReadStates(ByteSpan packet) {
    if (!IsStatePacket(packet) || packet.size() > Limits::STATE_PACKET_BYTES)
        return std::nullopt;
    std::vector<ViewState> states;
    for (ByteSpan rest = packet.subspan(1); !rest.empty();) {
        const auto viewId = ReadNumber(rest);
        const auto size = ReadNumber(rest);
        if (!viewId || !size || size_t(*size) > rest.size())
            return std::nullopt;
        states.push_back({*viewId, rest.first(size_t(*size))});
        rest = rest.subspan(size_t(*size));
    }
    return states;
}

} // namespace Net
