#include "Net/Transport/Enet.h"

#include <enet/time.h>

namespace Net::Enet {

namespace {
constexpr uint32_t PING_INTERVAL_MS = 1000;
}

Host CreateHost(const ENetAddress* address, size_t peers) {
    static const bool initialized = enet_initialize() == 0;
    // One channel for everything, so that a state never overtakes the message it depends on.
    Host host(initialized ? enet_host_create(address, peers, 1, 0, 0) : nullptr);
    if (host) {
        // Above the hub's limit, so that a sender just beyond it is told so.
        host->maximumPacketSize = Limits::MESSAGE_BYTES + Limits::MESSAGE_BYTES / 4;
    }
    return host;
}

std::optional<ENetAddress> Resolve(const Address& address) {
    ENetAddress resolved{.port = address.port};
    if (enet_address_set_host(&resolved, address.host.c_str()) != 0)
        return std::nullopt;
    return resolved;
}

void Configure(ENetPeer& peer, int maxResends, double patienceSeconds) {
    const auto patienceMs = uint32_t(patienceSeconds * 1000);
    // The wait doubles with every resend, and the limit is a multiple of the first wait.
    enet_peer_timeout(&peer, 1u << std::clamp(maxResends, 1, 16), patienceMs, 2 * patienceMs);
    enet_peer_ping_interval(&peer, PING_INTERVAL_MS);
    // Left alone, the library takes jitter for congestion and throws states away.
    peer.packetThrottleDeceleration = 0;
}

bool HasBeenSilentFor(const ENetPeer& peer, double seconds) {
    return peer.earliestTimeout != 0 &&
           ENET_TIME_DIFFERENCE(peer.host->serviceTime, peer.earliestTimeout) > seconds * 1000;
}

ENetPacket* CreatePacket(ByteSpan bytes, Delivery delivery) {
    return enet_packet_create(bytes.data(), bytes.size(), FlagsOf(delivery));
}

enet_uint32 FlagsOf(Delivery delivery) {
    return delivery == Delivery::Reliable ? ENET_PACKET_FLAG_RELIABLE : 0;
}

void Send(ENetPeer& peer, ENetPacket* packet) {
    if (enet_peer_send(&peer, 0, packet) != 0)
        enet_packet_destroy(packet);
}

void WaitForData(ENetSocket socket, int milliseconds) {
    enet_uint32 condition = ENET_SOCKET_WAIT_RECEIVE | ENET_SOCKET_WAIT_INTERRUPT;
    enet_socket_wait(socket, &condition, enet_uint32(milliseconds));
}

} // namespace Net::Enet
