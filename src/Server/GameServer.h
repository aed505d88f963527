// Everything that gauntlet-server offers, on one port number.
#pragma once

#include "Core/Files.h"
#include "Net/Transport/UdpServer.h"

#include <atomic>

class GameServer {
public:
    struct Options {
        Address listen; // with port 0 the system chooses one
        Path dataFolder;
    };

    // Throws, naming the cause, when it cannot start.
    explicit GameServer(const Options& options);

    uint16_t Port() const { return _rooms.Port(); }

    // Serves the rooms on this thread until `stop` is set.
    void Run(const std::atomic<bool>& stop);

private:
    Net::UdpServer _rooms;
};
