// A web server on loopback that misbehaves: it gives one answer to every request or, without one,
// takes the connection and says nothing.
#pragma once

#include "Core/Address.h"

#include <thread>

class CannedServer {
public:
    explicit CannedServer(std::optional<std::string> body);
    ~CannedServer();

    Address address;

private:
    void Serve(const std::string& body) const;

    int _socket;
    std::jthread _thread;
};
