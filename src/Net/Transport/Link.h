// A client's connection to a hub: a server's over UDP, or one of its own in offline mode.
#pragma once

#include "Core/Address.h"
#include "Net/Protocol.h"

#include <functional>
#include <memory>

namespace Net {

class Link {
public:
    struct Packet {
        Bytes bytes;
        double arrival = 0; // by the link's clock
    };

    // Says goodbye to the hub, after what has been sent.
    virtual ~Link() = default;

    // May be called at once; packets wait for the connection, and for the next flush.
    virtual void Send(Bytes packet, Delivery delivery = Delivery::Reliable) = 0;
    virtual void Flush() = 0;
    virtual std::vector<Packet> Receive() = 0;

    // Set once the connection is over.
    virtual std::optional<DisconnectCause> Closed() const = 0;
    virtual int PingMs() const = 0;
    // Seconds. The machine's clock, or offline the one given.
    virtual double Now() const = 0;
};

struct LinkOptions {
    // How long the connection is kept up while nobody calls Receive, as in the background.
    double keepAliveSeconds = 60;
    // How often a reliable packet is sent again before the server counts as gone.
    int maxResends = 5;
    // However few resends that took, a silence shorter than this is waited out.
    double patienceSeconds = 5;
    uint32_t version = PROTOCOL_VERSION;
};

// Never blocks: a thread of its own looks the host up and keeps the connection alive.
std::unique_ptr<Link> ConnectTo(const Address& server, const LinkOptions& options = {});

// Whatever is sent has been answered by the time Send returns.
std::unique_ptr<Link> ConnectOffline(std::function<double()> clock);

} // namespace Net
