// How the room rules reach their clients, and how they refuse one.
#pragma once

#include "Net/Protocol.h"

#include <stdexcept>

namespace Net {

using ConnectionId = uint32_t; // never 0, never reused

// Neither call may come back into the rules.
class Outbox {
public:
    virtual void Send(ConnectionId to, ByteSpan packet, Delivery delivery) = 0;
    virtual void Close(ConnectionId connection, DisconnectCause cause) = 0;

protected:
    ~Outbox() = default;
};

// What no honest client sends. It costs the sender its connection. A request that may merely have
// been overtaken, as a former master's can be, is ignored instead.
struct Violation : std::runtime_error {
    using std::runtime_error::runtime_error;
};

inline void Require(bool condition, const char* otherwise) {
    if (!condition)
        throw Violation(otherwise);
}

} // namespace Net
