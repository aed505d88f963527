// A client that enters a room or the lobby, and from then on never looks at its connection again:
// it acknowledges nothing, as a player whose device has stopped reading would.
#pragma once

#include "Core/Clock.h"
#include "Net/Transport/Enet.h"

#include <fmt/format.h>

#include <stdexcept>
#include <thread>
#include <vector>

class DeafClient {
public:
    DeafClient(const Address& server, const std::string& user, Net::Request entering)
        : _host(Net::Enet::CreateHost(nullptr, 1)) {
        const ENetAddress address = Net::Enet::Resolve(server).value();
        ENetPeer* peer = enet_host_connect(_host.get(), &address, 1, Net::PROTOCOL_VERSION);
        const auto send = [&](Net::Request request) {
            Net::Enet::Send(*peer, Net::Enet::CreatePacket(Net::EncodeRequest(std::move(request)),
                                                           Net::Delivery::Reliable));
            enet_host_flush(_host.get());
        };
        bool connected = false, entered = false;
        for (const double end = Clock::Monotonic() + 10; !entered && Clock::Monotonic() < end;) {
            ENetEvent event;
            if (enet_host_service(_host.get(), &event, 10) <= 0)
                continue;
            if (event.type == ENET_EVENT_TYPE_CONNECT && !std::exchange(connected, true)) {
                send(Net::Ask::Hello{user, Bytes(16), ""});
                send(entering);
            } else if (event.type == ENET_EVENT_TYPE_RECEIVE) {
                const auto notice =
                    Net::DecodeNotice({event.packet->data, event.packet->dataLength}).value();
                if (const auto* joined = std::get_if<Net::Tell::JoinedRoom>(&notice))
                    actor = joined->actor;
                entered = actor || std::holds_alternative<Net::Tell::JoinedLobby>(notice);
                enet_packet_destroy(event.packet);
            }
        }
        if (!entered)
            throw std::runtime_error("a deaf client did not get in");
    }

    // All at once, since each takes a moment to get in, and the first would be dropped for their
    // silence before the last is in. Those that do not get in are left out.
    static std::vector<std::unique_ptr<DeafClient>> Many(size_t count, const Address& server,
                                                         const std::string& user,
                                                         const Net::Request& entering) {
        std::vector<std::unique_ptr<DeafClient>> made(count);
        {
            std::vector<std::jthread> joining;
            for (size_t i = 0; i < count; ++i)
                joining.emplace_back([&, i] {
                    try {
                        made[i] = std::make_unique<DeafClient>(
                            server, fmt::format("{} {}", user, i), entering);
                    } catch (const std::runtime_error&) {
                    }
                });
        }
        std::erase(made, nullptr);
        return made;
    }

    // As any client may, with whatever reason it likes.
    void SayGoodbye(uint32_t reason) {
        enet_peer_disconnect_now(&_host->peers[0], reason);
        enet_host_flush(_host.get());
    }

    int actor = 0; // in a room

private:
    Net::Enet::Host _host;
};
