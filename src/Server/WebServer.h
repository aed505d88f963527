// The server's HTTP side: accounts, saved games, the remote configuration and packs, on threads of
// its own. docs/server.md lists the requests.
#pragma once

#include "Core/Address.h"
#include "Core/Files.h"

#include <memory>

class WebServer {
public:
    // Requests are served on this many threads. One whose head has not come within HEAD_SECONDS
    // of its turn, or whose body has not come within BODY_SECONDS after that, is cut off, so that
    // clients which trickle their bytes hold the threads up for no longer.
    static constexpr int THREADS = 8;
    static constexpr double HEAD_SECONDS = 4;
    static constexpr double BODY_SECONDS = 10;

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
