#include "Net/Transport/UdpServer.h"

#include "Core/Clock.h"
#include "Core/Log.h"
#include "Net/Rooms/Hub.h"
#include "Net/Transport/Enet.h"

#include <enet/time.h>

#include <cstring>
#include <deque>
#include <thread>

namespace Net {

namespace {

constexpr int MAX_RESENDS = 8;
constexpr double PATIENCE_SECONDS = 6;
constexpr double LONGEST_SILENCE = 8;
constexpr double SILENCE_WITH_BACKLOG = 2;
constexpr double SILENCE_CHECK_PERIOD = 0.5;
constexpr int SOCKET_BUFFER_BYTES = 4 << 20;
constexpr int IDLE_WAIT_MS = 50;
// Every round walks all the peers, so a busy server lets packets gather for this long.
constexpr std::chrono::microseconds SHORTEST_ROUND{1500};
// What the library holds for one client beyond what is on its way. It walks every message that it
// holds on each round, so a backlog waits in our own queue instead, where it costs nothing until
// its turn. A message larger than this waits until the client has taken in all before it: one that
// takes nothing in then holds the library's attention with no more than a few small ones.
constexpr size_t HANDED_AHEAD_BYTES = 64 << 10;
// A client that has acknowledged nothing for this long, though it was sent messages, is the one
// that falls behind; otherwise whoever sends it more than it can take in is.
constexpr double TAKING_IN_SECONDS = 1;
// A client that sends nothing for this long may have stopped reading; one that plays sends states,
// questions and the transport's pings far more often.
constexpr uint32_t HEARD_LATELY_MS = 250;
// A packet for many, from this size, is held once for all of them.
constexpr size_t SHARED_FROM_BYTES = 4096;
// A farewell from a client that was heard from this lately was its own, whatever reason it gave:
// the library gives up on a client only after seconds of silence.
constexpr uint32_t FAREWELL_MS = 1000;

// The players whom ./play starts on this machine come from 127.0.0.1. The rest of loopback counts
// as any other address, so the limit can be tried out.
bool IsExempt(const ENetAddress& address) {
    return ENET_NET_TO_HOST_32(address.host) == 0x7F000001;
}

// An accepted peer's data points to when a datagram last came from it, by the host's clock.
void NoteHeard(ENetHost& host) {
    enet_uint16 header = 0;
    if (host.receivedDataLength < sizeof header)
        return;
    std::memcpy(&header, host.receivedData, sizeof header);
    const size_t index = ENET_NET_TO_HOST_16(header) &
                         ~(ENET_PROTOCOL_HEADER_FLAG_MASK | ENET_PROTOCOL_HEADER_SESSION_MASK);
    if (index >= host.peerCount)
        return;
    ENetPeer& peer = host.peers[index];
    if (peer.data && peer.address.host == host.receivedAddress.host &&
        peer.address.port == host.receivedAddress.port)
        *static_cast<enet_uint32*>(peer.data) = host.serviceTime;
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
    if (datagram.size() != Enet::PROBE_BYTES || !datagram.starts_with(Enet::PROBE_PREFIX)) {
        NoteHeard(*host);
        return 0;
    }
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
        _shared.now = Clock::Monotonic();

        enet_host_service(_host.get(), nullptr, 0);
        HandOnBacklogs();
        _hub.Update(_shared.now);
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
    // what it is sent is cut off, and when they are too many, the one furthest behind first. What
    // one player, or one address, sends another is bounded too, so that it cannot push that one
    // past its bound: past it the sender is cut off, unless the other takes in nothing at all.
    void Send(ConnectionId to, ByteSpan bytes, Delivery delivery, ConnectionId from) override {
        Queue(to, bytes, {}, delivery, from);
    }

    // A large packet that goes to many is held once, however many it waits for.
    void Send(ConnectionId to, const SharedBytes& bytes, Delivery delivery,
              ConnectionId from) override {
        Queue(to, *bytes, bytes->size() >= SHARED_FROM_BYTES ? bytes : nullptr, delivery, from);
    }

    // The messages before the farewell still go out first, but not a backlog: one that the client
    // would never take in would keep the library walking through it until the farewell timed out.
    void Close(ConnectionId id, DisconnectCause cause) override {
        if (const auto entry = _peers.extract(id)) {
            ENetPeer& peer = *entry.mapped();
            if (SlotOf(peer).waitingBytes <= HANDED_AHEAD_BYTES)
                HandOn(peer, true);
            DropWaiting(peer);
            SlotOf(peer).id = 0;
            enet_peer_disconnect(&peer, enet_uint32(cause));
        }
    }

private:
    // `shared`, when given, holds `bytes`, which the packet then points into.
    void Queue(ConnectionId to, ByteSpan bytes, SharedBytes shared, Delivery delivery,
               ConnectionId from) {
        const size_t weight = Weight(bytes.size());
        // Bytes held for many take their room in all once, however many they wait for.
        const auto added = [&] {
            return shared && _shared.holders.contains(shared.get()) ? Weight(0) : weight;
        };
        while (_shared.allUnsentBytes + added() > Limits::ALL_UNSENT_BYTES && !_peers.empty())
            DropFurthestBehind();
        const auto found = _peers.find(to);
        const auto sender = _peers.find(from);
        if (found == _peers.end() || (from != 0 && sender == _peers.end()))
            return;
        Slot& slot = SlotOf(*found->second);
        // It would be stale by the time it came, and the next one takes its place.
        if (delivery == Delivery::Unreliable && !slot.waiting.empty())
            return;
        const uint64_t share = from == 0 ? 0 : ShareOf(from, *sender->second);
        if (share != 0 && slot.RelayedFrom(share) + weight > Limits::RELAYED_BYTES)
            return slot.TakesIn() ? DropFlooder(from, to) : DropBehind(to);
        if (slot.unsentBytes + weight > Limits::UNSENT_BYTES)
            return DropBehind(to);

        ENetPacket* packet =
            shared ? enet_packet_create(shared->data(), shared->size(),
                                        ENET_PACKET_FLAG_NO_ALLOCATE | Enet::FlagsOf(delivery))
                   : Enet::CreatePacket(bytes, delivery);
        packet->userData = new Receipt{&slot, from, share, std::move(shared)};
        packet->freeCallback = [](ENetPacket* sent) {
            const std::unique_ptr<Receipt> receipt(static_cast<Receipt*>(sent->userData));
            receipt->slot->Release(*receipt, Weight(sent->dataLength),
                                   (sent->flags & ENET_PACKET_FLAG_RELIABLE) != 0);
        };
        const bool handed = slot.waiting.empty() && MayHand(*found->second, weight);
        slot.Hold(share, weight, static_cast<const Receipt*>(packet->userData)->bytes.get());
        if (handed)
            return Enet::Send(*found->second, packet);
        if (slot.waiting.empty())
            _backlogged.push_back(to);
        slot.waiting.push_back(packet);
        slot.waitingBytes += weight;
    }

    struct Shared {
        size_t allUnsentBytes = 0;
        double now = 0;                                // at the start of the round
        std::unordered_map<const Bytes*, int> holders; // packets that point into bytes for many
    };

    struct Receipt;

    struct Slot {
        ConnectionId id = 0;    // 0 unless the hub knows the peer
        size_t unsentBytes = 0; // waiting here and held by the library
        Shared* shared = nullptr;
        std::deque<ENetPacket*> waiting;
        size_t waitingBytes = 0;
        // When it last acknowledged a message, or was sent one with nothing else unacknowledged.
        double tookInAt = 0;
        std::unordered_map<uint64_t, size_t> relayed; // unsent, by the share of who sent it
        enet_uint32 window = 0; // the transport's, as agreed with the client; 0 until narrowed

        size_t HandedBytes() const { return unsentBytes - waitingBytes; }
        bool TakesIn() const { return shared->now - tookInAt < TAKING_IN_SECONDS; }

        size_t RelayedFrom(uint64_t share) const {
            const auto found = relayed.find(share);
            return found == relayed.end() ? 0 : found->second;
        }

        // `many`, when given, holds the bytes for many packets; they count once in all.
        void Hold(uint64_t share, size_t weight, const Bytes* many) {
            if (unsentBytes == 0)
                tookInAt = shared->now;
            unsentBytes += weight;
            const bool first = !many || shared->holders[many]++ == 0;
            shared->allUnsentBytes += first ? weight : Weight(0);
            if (share != 0)
                relayed[share] += weight;
        }

        void Release(const Receipt& receipt, size_t weight, bool acknowledged) {
            unsentBytes -= weight;
            bool last = true;
            if (const Bytes* many = receipt.bytes.get()) {
                const auto holding = shared->holders.find(many);
                last = --holding->second == 0;
                if (last)
                    shared->holders.erase(holding);
            }
            shared->allUnsentBytes -= last ? weight : Weight(0);
            if (acknowledged)
                tookInAt = shared->now;
            if (receipt.share != 0)
                if (const auto found = relayed.find(receipt.share); (found->second -= weight) == 0)
                    relayed.erase(found);
        }
    };

    // What a packet counts against until it is freed.
    struct Receipt {
        Slot* slot;
        ConnectionId from;
        uint64_t share;
        SharedBytes bytes; // when the packet points into them
    };

    static size_t Weight(size_t bytes) {
        return bytes + sizeof(ENetPacket) + sizeof(ENetOutgoingCommand) + sizeof(Receipt);
    }

    // Connections from one address share what they may send another, but for those that are exempt.
    static uint64_t ShareOf(ConnectionId id, const ENetPeer& peer) {
        return IsExempt(peer.address) ? id : uint64_t(1) << 32 | peer.address.host;
    }

    Slot& SlotOf(const ENetPeer& peer) { return _slots[peer.incomingPeerID]; }

    std::vector<Slot> MakeSlots() {
        std::vector<Slot> slots(Limits::CONNECTIONS);
        for (Slot& slot : slots)
            slot.shared = &_shared;
        return slots;
    }

    // A large message goes to the library only for a client that has taken in all before it and
    // is heard from: one that has stopped reading would hold it there until it timed out.
    bool MayHand(const ENetPeer& peer, size_t weight) {
        const size_t handed = SlotOf(peer).HandedBytes();
        const size_t onItsWay = std::min(handed, size_t(peer.reliableDataInTransit));
        if (handed - onItsWay + weight <= HANDED_AHEAD_BYTES)
            return true;
        return handed == 0 &&
               ENET_TIME_DIFFERENCE(_host->serviceTime, peer.lastReceiveTime) < HEARD_LATELY_MS;
    }

    void HandOn(ENetPeer& peer, bool all = false) {
        Slot& slot = SlotOf(peer);
        while (!slot.waiting.empty() &&
               (all || MayHand(peer, Weight(slot.waiting.front()->dataLength)))) {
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
            HandOn(*found->second);
            return SlotOf(*found->second).waiting.empty();
        });
    }

    void DropWaiting(const ENetPeer& peer) {
        Slot& slot = SlotOf(peer);
        for (ENetPacket* packet : std::exchange(slot.waiting, {}))
            enet_packet_destroy(packet);
        slot.waitingBytes = 0;
    }

    // At once, so that what waited for it is freed.
    void CutOff(ConnectionId id, DisconnectCause cause) {
        const auto entry = _peers.extract(id);
        SlotOf(*entry.mapped()).id = 0;
        DropWaiting(*entry.mapped());
        enet_peer_disconnect_now(entry.mapped(), enet_uint32(cause));
        _stalled.emplace(id, cause);
    }

    void DropBehind(ConnectionId id) {
        Log::Info("Connection {} cut off: it has {} bytes that it has yet to take in", id,
                  SlotOf(*_peers.at(id)).unsentBytes);
        CutOff(id, DisconnectCause::TooFarBehind);
    }

    // A player that sent another more than that one could take in. What it sent the others and
    // that waits here goes no further.
    void DropFlooder(ConnectionId id, ConnectionId victim) {
        Log::Info("Connection {} cut off: it sent connection {} more than that could take in", id,
                  victim);
        CutOff(id, DisconnectCause::BadTraffic);
        for (const ConnectionId other : _backlogged) {
            const auto found = _peers.find(other);
            if (found == _peers.end())
                continue;
            Slot& slot = SlotOf(*found->second);
            std::erase_if(slot.waiting, [&](ENetPacket* packet) {
                if (static_cast<const Receipt*>(packet->userData)->from != id)
                    return false;
                slot.waitingBytes -= Weight(packet->dataLength);
                enet_packet_destroy(packet);
                return true;
            });
        }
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
        for (auto next = _peers.begin(); next != _peers.end();) {
            const auto [id, peer] = *next++;
            if (Enet::HasBeenSilentFor(*peer, Patience(*peer)))
                CutOff(id, DisconnectCause::Timeout);
            else
                Narrow(*peer, Enet::HasBeenSilentFor(*peer, SILENCE_CHECK_PERIOD));
        }
    }

    // The library sends again all that a client has not acknowledged, as much as its window
    // holds, each time it times out, and each datagram costs a walk through every client: for a
    // client that has fallen silent a narrow window does, until it is heard again.
    void Narrow(ENetPeer& peer, bool silent) {
        Slot& slot = SlotOf(peer);
        if (slot.window == 0)
            slot.window = peer.windowSize;
        peer.windowSize = silent ? enet_uint32(ENET_PROTOCOL_MINIMUM_WINDOW_SIZE) : slot.window;
    }

    // The library walks through all that it holds for a client on every round, so one that holds
    // much for a client that has fallen silent is let go sooner. Its place in a room is kept.
    double Patience(const ENetPeer& peer) {
        const size_t handed = SlotOf(peer).HandedBytes();
        const bool holdsMuch =
            handed - std::min(handed, size_t(peer.reliableDataInTransit)) > HANDED_AHEAD_BYTES;
        return holdsMuch ? SILENCE_WITH_BACKLOG : LONGEST_SILENCE;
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
            // Only silence keeps a player's place: a client that says goodbye leaves, whatever
            // the reason that it gives, or one address could hold every place of a room.
            const enet_uint32 heardAt = _heardAt[event.peer->incomingPeerID];
            const bool farewell = ENET_TIME_DIFFERENCE(_host->serviceTime, heardAt) < FAREWELL_MS;
            Forget(*event.peer, farewell ? DisconnectCause::ByClient : DisconnectCause::Timeout);
        }
    }

    void Accept(ENetPeer& peer, uint32_t version) {
        Enet::Configure(peer, MAX_RESENDS, PATIENCE_SECONDS);
        if (const auto refusal = Refusal(peer, version)) {
            Log::Info("Connection from {} refused: {}", ToString(peer.address), NameOf(*refusal));
            return enet_peer_disconnect(&peer, enet_uint32(*refusal));
        }
        peer.data = &_heardAt[peer.incomingPeerID];
        SlotOf(peer).id = ++_lastId;
        SlotOf(peer).window = 0;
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

    Shared _shared;
    std::vector<Slot> _slots = MakeSlots(); // before the host, whose packets point into it
    std::vector<enet_uint32> _heardAt = std::vector<enet_uint32>(Limits::CONNECTIONS);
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
