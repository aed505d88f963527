// What clients send to gauntlet-server's rooms, four connections at a time. Each piece of the input
// is one event on the connection that its first byte names: a packet, time passing, or a drop. All
// that the server sends must be well formed.
#include "Pieces.h"

#include "Core/Log.h"
#include "Net/Rooms/Hub.h"
#include "Net/StatePacket.h"

#include <array>
#include <cstdlib>

namespace {

class CheckedOutbox final : public Net::Outbox {
public:
    void Send(Net::ConnectionId, ByteSpan packet, Net::Delivery, Net::ConnectionId) override {
        if (!Net::IsStatePacket(packet) && !Net::DecodeNotice(packet))
            std::abort();
    }
    void Close(Net::ConnectionId, Net::DisconnectCause) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!std::getenv("GAUNTLET_FUZZ_LOG"))
        Log::SetPrintedLevel(Log::Level::Error);
    CheckedOutbox outbox;
    Net::Hub hub(outbox, Net::Hub::Kind::Server);
    std::array<Net::ConnectionId, 4> connections{1, 2, 3, 4};
    Net::ConnectionId nextId = 5;
    double now = 1;
    hub.Update(now);
    for (const Net::ConnectionId id : connections)
        hub.Open(id, "127.0.0.1");
    for (const std::span<const uint8_t> piece : Fuzz::Pieces({data, size})) {
        if (piece.empty())
            continue;
        Net::ConnectionId& id = connections[piece[0] & 3];
        const ByteSpan rest = piece.subspan(1);
        switch (piece[0] >> 2 & 3) {
        case 2:
            now += rest.empty() ? 0.05 : rest[0] * 0.5;
            hub.Update(now);
            break;
        case 3:
            hub.Closed(id, rest.empty() ? Net::DisconnectCause::ByClient
                                        : Net::DisconnectCause::Timeout);
            id = nextId++;
            hub.Open(id, "127.0.0.1");
            break;
        default: hub.Receive(id, rest);
        }
    }
    return 0;
}
