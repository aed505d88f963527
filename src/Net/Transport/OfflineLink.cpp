/*
 * Keeps a hub inside the link itself and talks to it by plain calls, with no thread or socket.
 * Send hands a packet to the hub, whose answers land in the inbox, and Receive empties that.
 */
#include "Net/Rooms/Hub.h"
#include "Net/Transport/Link.h"

namespace Net {

namespace {

class OfflineLink final : public Link {
public:
    explicit OfflineLink(std::function<double()> clock) : _clock(std::move(clock)) {
        _hub.Update(_clock());
        _hub.Open(ONLY_CLIENT, "this device");
    }

    void Send(Bytes packet, Delivery) override {
        // The hub learns the time from these updates, so one comes before the packet that it is to
        // handle.
        _hub.Update(_clock());
        _hub.Receive(ONLY_CLIENT, packet);
    }
    void Flush() override {}
    std::vector<Packet> Receive() override { return std::exchange(_inbox.packets, {}); }
    std::optional<DisconnectCause> Closed() const override { return _inbox.closed; }
    int PingMs() const override { return 0; }
    double Now() const override { return _clock(); }

private:
    static constexpr ConnectionId ONLY_CLIENT = 1;

    struct Inbox final : Outbox {
        std::vector<Packet> packets;
        std::optional<DisconnectCause> closed;

        void Send(ConnectionId, ByteSpan packet, Delivery, ConnectionId) override {
            packets.push_back({Bytes(packet.begin(), packet.end())});
        }
        void Close(ConnectionId, DisconnectCause cause) override { closed = cause; }
    };

    std::function<double()> _clock;
    Inbox _inbox;
    // Declared after the inbox, which it is given: members are destroyed in reverse order, so the
    // inbox outlives the hub.
    Hub _hub{_inbox, Hub::Kind::Offline};
};

} // namespace

std::unique_ptr<Link> ConnectOffline(std::function<double()> clock) {
    return std::make_unique<OfflineLink>(std::move(clock));
}

} // namespace Net
