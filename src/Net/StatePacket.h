// The packet that carries views' states, many at a time and with three bytes of framing each. It is
// nearly all of the traffic, and the server relays it without looking into the states.
#pragma once

#include "Core/Bytes.h"

#include <optional>

namespace Net {

struct ViewState {
    int viewId = 0;
    ByteSpan payload; // points into the packet
};

bool IsStatePacket(ByteSpan packet);

// False, and nothing is added, when the packet would outgrow its limit. Start with an empty one.
bool AppendState(Bytes& packet, ViewState state);

// Nothing when the packet is malformed.
std::optional<std::vector<ViewState>> ReadStates(ByteSpan packet);

} // namespace Net
