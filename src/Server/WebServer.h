// The server's HTTP side: accounts, saved games, the remote configuration and packs, on threads of
// its own. docs/server.md lists the requests.
#pragma once

#include "Core/Address.h"
#include "Core/Files.h"

#include <memory>

class WebServer {
public:
    // Requests are served on this many threads, at most THREADS_PER_ADDRESS of them for one
    // address. One whose head has not come within HEAD_SECONDS of its connection, or whose body
    // has not come within BODY_SECONDS after that, is cut off, so that clients which trickle their
    // bytes hold the threads up for no longer. docs/server.md tells what a player sees at each
    // limit.
    static constexpr int THREADS = 8;
    static constexpr int THREADS_PER_ADDRESS = 2;
    static constexpr double HEAD_SECONDS = 4;
    static constexpr double BODY_SECONDS = 10;
    static constexpr size_t CONNECTIONS = 512;
    static constexpr size_t CONNECTIONS_PER_ADDRESS = 16;
    static constexpr double REQUEST_BURST = 60;
    static constexpr double REQUESTS_PER_SECOND = 10;

    // Of one address, which 127.0.0.1 is exempt from: the accounts it makes, and what their
    // saves may hold in all.
    static constexpr double NEW_ACCOUNT_BURST = 10;
    static constexpr double NEW_ACCOUNTS_PER_SECOND = 10.0 / 3600;
    static constexpr size_t SAVE_BYTES_PER_ADDRESS = 64 << 20;
    // Of one account.
    static constexpr double SAVE_BURST = 30;
    static constexpr double SAVES_PER_SECOND = 0.5;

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
