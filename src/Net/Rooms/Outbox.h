// How the room rules reach their clients, and how they refuse one.
#pragma once

#include "Net/Protocol.h"

#include <memory>
#include <stdexcept>

namespace Net {

using ConnectionId = uint32_t; // never 0, never reused
// A packet that goes to many, which need not be copied for each.
using SharedBytes = std::shared_ptr<const Bytes>;

// Neither call may come back into the rules.
class Outbox {
public:
    // What one player sends the others goes `onBehalfOf` its connection, so that what it makes the
    // server hold for each of them can be bounded apart from what the server sends of its own.
    virtual void Send(ConnectionId to, ByteSpan packet, Delivery delivery,
                      ConnectionId onBehalfOf) = 0;
    virtual void Send(ConnectionId to, const SharedBytes& packet, Delivery delivery,
                      ConnectionId onBehalfOf) {
        Send(to, ByteSpan(*packet), delivery, onBehalfOf);
    }
    void Send(ConnectionId to, ByteSpan packet, Delivery delivery) {
        Send(to, packet, delivery, 0);
    }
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
