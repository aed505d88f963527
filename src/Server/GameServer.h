// Everything that gauntlet-server offers, on one port number.
#pragma once

#include "Net/Transport/UdpServer.h"
#include "Server/ConfigFile.h"
#include "Server/WebServer.h"

#include <atomic>

class GameServer {
public:
    // With port 0 the system chooses one.
    using Options = WebServer::Options;

    // Throws, naming the cause, when it cannot start.
    explicit GameServer(const Options& options);

    uint16_t Port() const { return _rooms->Port(); }

    // Serves the rooms on this thread until `stop` is set.
    void Run(const std::atomic<bool>& stop);

private:
    ConfigFile _config; // for the rooms' thread
    std::optional<Net::UdpServer> _rooms;
    std::optional<WebServer> _web;
};
