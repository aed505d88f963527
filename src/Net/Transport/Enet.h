// What both ends of the UDP transport share.
#pragma once

#include "Core/Address.h"
#include "Net/Limits.h"
#include "Net/Protocol.h"

#include <enet/enet.h>

#include <memory>

namespace Net::Enet {

// A probe is this text and eight more bytes. The server sends it back unchanged.
inline constexpr std::string_view PROBE_PREFIX = "\xFF\xFF"
                                                 "gauntlet?";
inline constexpr size_t PROBE_BYTES = PROBE_PREFIX.size() + 8;

struct HostDeleter {
    void operator()(ENetHost* host) const { enet_host_destroy(host); }
};
using Host = std::unique_ptr<ENetHost, HostDeleter>;

// Empty when the socket cannot be opened. Without an address, for a client.
Host CreateHost(const ENetAddress* address, size_t peers);

// May block on a name server.
std::optional<ENetAddress> Resolve(const Address& address);

// Only once connected: the handshake fails when the two sides differ.
void Configure(ENetPeer& peer, int maxResends, double patienceSeconds);
// The library looks at a silent peer only when a resend is due, which may be much later.
bool HasBeenSilentFor(const ENetPeer& peer, double seconds);
ENetPacket* CreatePacket(ByteSpan bytes, Delivery delivery);
enet_uint32 FlagsOf(Delivery delivery);
// Takes the packet over.
void Send(ENetPeer& peer, ENetPacket* packet);
void WaitForData(ENetSocket socket, int milliseconds);

} // namespace Net::Enet
