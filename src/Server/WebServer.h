// The server's HTTP side: accounts, saved games, the remote configuration and packs, on threads of
// its own. docs/server.md lists the requests.
#pragma once

#include "Core/Address.h"
#include "Core/Files.h"

#include <memory>

class WebServer {
public:
    struct Options {
        Address listen;
        Path dataFolder;
        // With both it speaks TLS, and nothing else.
        Path certificate;
        Path key;
    };

    // Throws, naming the cause, when it cannot start.
    explicit WebServer(const Options& options);
    ~WebServer();

private:
    struct Service;
    std::unique_ptr<Service> _service;
};
