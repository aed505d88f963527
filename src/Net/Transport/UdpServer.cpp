#include "Net/Transport/UdpServer.h"

#include "Core/Clock.h"
#include "Core/Log.h"
#include "Net/Rooms/Hub.h"
#include "Net/Transport/Enet.h"

#include <deque>
#include <thread>

namespace Net {

namespace {

constexpr int MAX_RESENDS = 8;
constexpr double PATIENCE_SECONDS = 6;
constexpr double LONGEST_SILENCE = 8;
constexpr double SILENCE_CHECK_PERIOD = 0.5;
constexpr int SOCKET_BUFFER_BYTES = 4 << 20;
constexpr int IDLE_WAIT_MS = 50;
// Every round walks all the peers, so a busy server lets packets gather for this long.
constexpr std::chrono::microseconds SHORTEST_ROUND{1500};
// What the library holds for one client at a time. It walks every message that it holds on each
// round, so a backlog waits in our own queue instead, where it costs nothing until its turn.
constexpr size_t HANDED_BYTES = 256 << 10;

// The players whom ./play starts on this machine come from 127.0.0.1. The rest of loopback counts
// as any other address, so the limit can be tried out.
bool IsExempt(const ENetAddress& address) {
    return ENET_NET_TO_HOST_32(address.host) == 0x7F000001;
}

std::string ToString(const ENetAddress& address) {
    char host[64] = "";
    enet_address_get_host_ip(&address, host, sizeof host);
    return Address{host, address.port}.ToString();
}

// Sees every datagram before the library does. Returns 1 for one that it has dealt with.
int Intercept(ENetHost* host, ENetEvent*) {
    // The library's own limit also counts half-open connections. It is a little higher than ours,
    // so that a client beyond ours can be told why.
    host->duplicatePeers = IsExempt(host->receivedAddress) ? size_t(ENET_PROTOCOL_MAXIMUM_PEER_ID)
                                                           : Limits::CONNECTIONS_PER_ADDRESS + 4;
    const std::string_view datagram = AsText({host->receivedData, host->receivedDataLength});
    if (datagram.size() != Enet::PROBE_BYTES || !datagram.starts_with(Enet::PROBE_PREFIX))
        return 0;
    const ENetBuffer echo{host->receivedData, host->receivedDataLength};
    enet_socket_send(host->socket, &host->receivedAddress, &echo, 1);
    return 1;
}

} // namespace

class UdpServer::Implementation final : public Outbox {
public:
    Implementation(const Address& listen, AdminCheck isAdmin, Bytes serverKey)
        : _hub(*this, Hub::Kind::Server, std::move(isAdmin), std::move(serverKey)) {
        const auto address = Enet::Resolve(listen);
        if (!address || !(_host = Enet::CreateHost(&*address, Limits::CONNECTIONS)))
            throw std::runtime_error(fmt::format("cannot listen on {}", listen.ToString()));
        _host->intercept = Intercept;
        _host->maximumWaitingData = Limits::MESSAGE_BYTES;
        enet_socket_set_option(_host->socket, ENET_SOCKOPT_RCVBUF, SOCKET_BUFFER_BYTES);
        enet_socket_set_option(_host->socket, ENET_SOCKOPT_SNDBUF, SOCKET_BUFFER_BYTES);
    }

    ~Implementation() {
        for (const auto& [id, peer] : _peers) {
            DropWaiting(*peer);
            enet_peer_disconnect_now(peer, enet_uint32(DisconnectCause::ServerStopped));
        }
    }

    uint16_t Port() const { return _host->address.port; }

    void Serve() {
        if (_peers.empty())
            Enet::WaitForData(_host->socket, IDLE_WAIT_MS);
        const auto start = std::chrono::steady_clock::now();

        enet_host_service(_host.get(), nullptr, 0);
        HandOnBacklogs();
        _hub.Update(Clock::Monotonic());
        for (ENetEvent event; enet_host_check_events(_host.get(), &event) > 0;)
            Handle(event);
        DropSilentPeers();
        while (!_stalled.empty()) {
            const auto [id, cause] = *_stalled.begin();
            _stalled.erase(_stalled.begin());
            _hub.Closed(id, cause);
        }
        enet_host_flush(_host.get());

        std::this_thread::sleep_until(start + SHORTEST_ROUND);
    }

    // What waits for one client, and for all of them, is bounded: a client that does not take in
    // what it is sent is cut off, and when they are too many, the one furthest behind first.
    void Send(ConnectionId to, ByteSpan bytes, Delivery delivery) override {
        const size_t weight = Weight(bytes.size());
        while (_allUnsentBytes + weight > Limits::ALL_UNSENT_BYTES && !_peers.empty())
            DropFurthestBehind();
        const auto found = _peers.find(to);
        if (found == _peers.end())
            return;
        Slot& slot = SlotOf(*found->second);
        if (slot.unsentBytes + weight > Limits::UNSENT_BYTES)
            return DropBehind(to);
        ENetPacket* packet = Enet::CreatePacket(bytes, delivery);
        slot.unsentBytes += weight;
        _allUnsentBytes += weight;
        packet->userData = &slot;
        packet->freeCallback = [](ENetPacket* sent) {
            auto& slot = *static_cast<Slot*>(sent->userData);
            slot.unsentBytes -= Weight(sent->dataLength);
            *slot.allUnsentBytes -= Weight(sent->dataLength);
        };
        if (slot.waiting.empty() && slot.HandedBytes() + weight <= HANDED_BYTES)
            return Enet::Send(*found->second, packet);
        if (slot.waiting.empty())
            _backlogged.push_back(to);
        slot.waiting.push_back(packet);
        slot.waitingBytes += weight;
    }

    // The messages before the farewell still go out first.
    void Close(ConnectionId id, DisconnectCause cause) override {
        if (const auto entry = _peers.extract(id)) {
            HandOn(*entry.mapped(), SIZE_MAX);
            SlotOf(*entry.mapped()).id = 0;
            enet_peer_disconnect(entry.mapped(), enet_uint32(cause));
        }
    }

private:
    struct Slot {
        ConnectionId id = 0;    // 0 unless the hub knows the peer
        size_t unsentBytes = 0; // waiting here and held by the library
        size_t* allUnsentBytes = nullptr;
        std::deque<ENetPacket*> waiting;
        size_t waitingBytes = 0;

        size_t HandedBytes() const { return unsentBytes - waitingBytes; }
    };

    static size_t Weight(size_t bytes) {
        return bytes + sizeof(ENetPacket) + sizeof(ENetOutgoingCommand);
    }

    Slot& SlotOf(const ENetPeer& peer) { return _slots[peer.incomingPeerID]; }

    std::vector<Slot> MakeSlots() {
        std::vector<Slot> slots(Limits::CONNECTIONS);
        for (Slot& slot : slots)
            slot.allUnsentBytes = &_allUnsentBytes;
        return slots;
    }

    void HandOn(ENetPeer& peer, size_t handedBytes) {
        Slot& slot = SlotOf(peer);
        while (!slot.waiting.empty() && slot.HandedBytes() < handedBytes) {
            ENetPacket* packet = slot.waiting.front();
            slot.waiting.pop_front();
            slot.waitingBytes -= Weight(packet->dataLength);
            Enet::Send(peer, packet);
        }
    }

    void HandOnBacklogs() {
        std::erase_if(_backlogged, [&](ConnectionId id) {
            const auto found = _peers.find(id);
            if (found == _peers.end())
                return true;
            HandOn(*found->second, HANDED_BYTES);
            return SlotOf(*found->second).waiting.empty();
        });
    }

    void DropWaiting(const ENetPeer& peer) {
        Slot& slot = SlotOf(peer);
        for (ENetPacket* packet : std::exchange(slot.waiting, {}))
            enet_packet_destroy(packet);
        slot.waitingBytes = 0;
    }

    void DropStalled(ConnectionId id) {
        _stalled.emplace(id, DisconnectCause::Timeout);
        Close(id, DisconnectCause::Timeout);
    }

    // At once, so that what waited for it is freed.
    void DropBehind(ConnectionId id) {
        const auto entry = _peers.extract(id);
        Log::Info("Connection {} cut off: it has {} bytes that it has yet to take in", id,
                  SlotOf(*entry.mapped()).unsentBytes);
        SlotOf(*entry.mapped()).id = 0;
        DropWaiting(*entry.mapped());
        enet_peer_disconnect_now(entry.mapped(), enet_uint32(DisconnectCause::TooFarBehind));
        _stalled.emplace(id, DisconnectCause::TooFarBehind);
    }

    void DropFurthestBehind() {
        const auto furthest = std::max_element(_peers.begin(), _peers.end(), [&](auto& a, auto& b) {
            return SlotOf(*a.second).unsentBytes < SlotOf(*b.second).unsentBytes;
        });
        DropBehind(furthest->first);
    }

    void DropSilentPeers() {
        if (Clock::Monotonic() < _nextSilenceCheck)
            return;
        _nextSilenceCheck = Clock::Monotonic() + SILENCE_CHECK_PERIOD;
        for (auto next = _peers.begin(); next != _peers.end();)
            if (const auto [id, peer] = *next++; Enet::HasBeenSilentFor(*peer, LONGEST_SILENCE))
                DropStalled(id);
    }

    void Handle(const ENetEvent& event) {
        const ConnectionId id = SlotOf(*event.peer).id;
        if (event.type == ENET_EVENT_TYPE_CONNECT) {
            // A timeout can free a slot and a newcomer take it within one round.
            Forget(*event.peer, DisconnectCause::Timeout);
            Accept(*event.peer, event.data);
        } else if (event.type == ENET_EVENT_TYPE_RECEIVE) {
            _hub.Receive(id, {event.packet->data, event.packet->dataLength});
            enet_packet_destroy(event.packet);
        } else if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
            const bool meant = DisconnectCause(event.data) == DisconnectCause::ByClient;
            Forget(*event.peer, meant ? DisconnectCause::ByClient : DisconnectCause::Timeout);
        }
    }

    void Accept(ENetPeer& peer, uint32_t version) {
        Enet::Configure(peer, MAX_RESENDS, PATIENCE_SECONDS);
        if (const auto refusal = Refusal(peer, version)) {
            Log::Info("Connection from {} refused: {}", ToString(peer.address), NameOf(*refusal));
            return enet_peer_disconnect(&peer, enet_uint32(*refusal));
        }
        SlotOf(peer).id = ++_lastId;
        _peers[_lastId] = &peer;
        char host[64] = "";
        enet_address_get_host_ip(&peer.address, host, sizeof host);
        _hub.Open(_lastId, ToString(peer.address), IsExempt(peer.address) ? "" : host);
    }

    void Forget(const ENetPeer& peer, DisconnectCause cause) {
        const ConnectionId id = std::exchange(SlotOf(peer).id, 0);
        DropWaiting(peer);
        _peers.erase(id);
        _hub.Closed(id, cause);
    }

    std::optional<DisconnectCause> Refusal(const ENetPeer& peer, uint32_t version) const {
        if (version != PROTOCOL_VERSION)
            return DisconnectCause::WrongVersion;
        const auto sameHost = [&](const auto& other) {
            return other.second->address.host == peer.address.host;
        };
        if (!IsExempt(peer.address) &&
            size_t(std::count_if(_peers.begin(), _peers.end(), sameHost)) >=
                Limits::CONNECTIONS_PER_ADDRESS)
            return DisconnectCause::ServerFull;
        return std::nullopt;
    }

    size_t _allUnsentBytes = 0;
    std::vector<Slot> _slots = MakeSlots(); // before the host, whose packets point into it
    Enet::Host _host;
    std::unordered_map<ConnectionId, ENetPeer*> _peers;
    std::vector<ConnectionId> _backlogged; // whose slots have messages waiting
    // Closed from inside the hub, which has yet to hear of it.
    std::map<ConnectionId, DisconnectCause> _stalled;
    ConnectionId _lastId = 0;
    double _nextSilenceCheck = 0;
    Hub _hub;
};

UdpServer::UdpServer(const Address& listen, AdminCheck isAdmin, Bytes serverKey)
    : _self(std::make_unique<Implementation>(listen, std::move(isAdmin), std::move(serverKey))) {}

UdpServer::~UdpServer() = default;

uint16_t UdpServer::Port() const {
    return _self->Port();
}

void UdpServer::Serve() {
    _self->Serve();
}

} // namespace Net
