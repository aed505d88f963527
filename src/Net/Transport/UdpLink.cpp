/*
 * Runs a client's UDP connection on a thread of its own. UdpLink gathers packets without a lock
 * until Flush hands them to the Connection, which the link and the thread share; one mutex there
 * guards the ENet host, the queues and the outcome. The thread resolves the host, then services
 * the connection until a cause of closing is set, which stays for good. Received packets wait in
 * the Connection until Receive takes them.
 */
#include "Core/Clock.h"
#include "Net/Transport/Enet.h"
#include "Net/Transport/Link.h"

#include <mutex>
#include <thread>

namespace Net {

namespace {

constexpr double CONNECT_SECONDS = 4;
constexpr int SERVICE_PERIOD_MS = 10;
constexpr size_t MOST_UNREAD_BYTES = 64 << 20;

// Shared by the link and its thread, which may outlive it while a name server is slow to answer.
class Connection {
public:
    explicit Connection(const LinkOptions& options) : _options(options) {}

    void Run(const Address& server) {
        const ENetSocket socket = Open(Enet::Resolve(server));
        // The wait is outside the mutex, so that the link's calls are not held up for its 10 ms.
        // After a failed Open the first Service returns false, and the null socket is never waited
        // on.
        while (Service())
            Enet::WaitForData(socket, SERVICE_PERIOD_MS);
    }

    void Send(std::vector<std::pair<Bytes, Delivery>>& packets) {
        const std::lock_guard lock(_mutex);
        std::move(packets.begin(), packets.end(), std::back_inserter(_unsent));
        packets.clear();
        Transmit();
    }

    std::vector<Link::Packet> Receive() {
        const std::lock_guard lock(_mutex);
        _lastRead = Clock::Monotonic();
        _unreadBytes = 0;
        return std::exchange(_unread, {});
    }

    void Close() {
        const std::lock_guard lock(_mutex);
        End(DisconnectCause::ByClient);
    }

    std::optional<DisconnectCause> Closed() const {
        const std::lock_guard lock(_mutex);
        return _closed;
    }

    int PingMs() const {
        const std::lock_guard lock(_mutex);
        return _connected ? int(_peer->roundTripTime) : 0;
    }

private:
    ENetSocket Open(const std::optional<ENetAddress>& address) {
        const std::lock_guard lock(_mutex);
        // The link may have been closed during the lookup; then no host is made, and End below
        // keeps the cause already set.
        if (address && !_closed && (_host = Enet::CreateHost(nullptr, 1)))
            _peer = enet_host_connect(_host.get(), &*address, 1, _options.version);
        if (!_peer) {
            End(DisconnectCause::Unreachable);
            return ENET_SOCKET_NULL;
        }
        // Counted from here, so a slow lookup does not use up the four seconds for connecting.
        _openedAt = Clock::Monotonic();
        return _host->socket;
    }

    bool Service() {
        const std::lock_guard lock(_mutex);
        ENetEvent event;
        // The cause is checked before each event, as handling one may end the connection, and as
        // there may be no host when Open failed.
        while (!_closed && enet_host_service(_host.get(), &event, 0) > 0)
            Handle(event);
        const double now = Clock::Monotonic();
        if (!_connected && now - _openedAt > CONNECT_SECONDS)
            End(DisconnectCause::Unreachable);
        // Receive sets both back, so this ends a link that nobody reads: after 60 seconds by
        // default, or beyond 64 MiB of waiting packets.
        if (now - _lastRead > _options.keepAliveSeconds || _unreadBytes > MOST_UNREAD_BYTES)
            End(DisconnectCause::Timeout);
        // That is 7.5 seconds of silence with the default patience of 5.
        if (_connected && Enet::HasBeenSilentFor(*_peer, 1.5 * _options.patienceSeconds))
            End(DisconnectCause::Timeout);
        return !_closed;
    }

    void Handle(const ENetEvent& event) {
        if (event.type == ENET_EVENT_TYPE_CONNECT) {
            _connected = true;
            Enet::Configure(*_peer, _options.maxResends, _options.patienceSeconds);
            // Packets flushed before the connection stood have been waiting for this.
            Transmit();
        } else if (event.type == ENET_EVENT_TYPE_RECEIVE) {
            const ENetPacket& packet = *event.packet;
            _unread.push_back({{packet.data, packet.data + packet.dataLength}, Clock::Monotonic()});
            _unreadBytes += packet.dataLength;
            enet_packet_destroy(event.packet);
        } else if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
            const auto cause = DisconnectCause(event.data);
            // That this client asked for it is not the server's to say.
            End(cause == DisconnectCause::ByClient ? DisconnectCause::Timeout : cause);
        }
    }

    void Transmit() {
        if (!_connected || _unsent.empty())
            return;
        for (const auto& [bytes, delivery] : std::exchange(_unsent, {}))
            Enet::Send(*_peer, Enet::CreatePacket(bytes, delivery));
        // Without it the packets would wait for the thread's next round of service.
        enet_host_flush(_host.get());
    }

    // A client that gives up on a silent server, or that was not read from for too long, says
    // nothing: the server keeps the place of one that falls silent, but a goodbye is a leave.
    void End(DisconnectCause cause) {
        // The first cause stands: closing the link later does not hide an earlier timeout.
        if (_closed)
            return;
        _closed = cause;
        _connected = false;
        // Resetting tells the server nothing, while the disconnect sends the cause's number at
        // once.
        if (_peer && cause == DisconnectCause::Timeout)
            enet_peer_reset(_peer);
        else if (_peer)
            enet_peer_disconnect_now(_peer, enet_uint32(cause));
    }

    const LinkOptions _options;
    mutable std::mutex _mutex;
    Enet::Host _host;
    ENetPeer* _peer = nullptr;
    bool _connected = false;
    std::optional<DisconnectCause> _closed;
    std::vector<std::pair<Bytes, Delivery>> _unsent;
    std::vector<Link::Packet> _unread;
    size_t _unreadBytes = 0;
    double _openedAt = 0;
    double _lastRead = Clock::Monotonic();
};

class UdpLink final : public Link {
public:
    UdpLink(const Address& server, const LinkOptions& options)
        : _connection(std::make_shared<Connection>(options)) {
        // The thread's own share keeps the Connection alive when the link goes first, and the
        // address is copied since the caller's may be gone by then.
        std::thread([connection = _connection, server] { connection->Run(server); }).detach();
    }
    ~UdpLink() override {
        // Flushing has to come first: once closed, Transmit sends nothing more.
        Flush();
        _connection->Close();
    }

    void Send(Bytes packet, Delivery delivery) override {
        _unflushed.emplace_back(std::move(packet), delivery);
    }
    void Flush() override { _connection->Send(_unflushed); }
    std::vector<Packet> Receive() override { return _connection->Receive(); }
    std::optional<DisconnectCause> Closed() const override { return _connection->Closed(); }
    int PingMs() const override { return _connection->PingMs(); }
    double Now() const override { return Clock::Monotonic(); }

private:
    std::shared_ptr<Connection> _connection;
    std::vector<std::pair<Bytes, Delivery>> _unflushed;
};

} // namespace

std::unique_ptr<Link> ConnectTo(const Address& server, const LinkOptions& options) {
    return std::make_unique<UdpLink>(server, options);
}

} // namespace Net
