// A bad network on loopback: passes datagrams between its clients and a server, late, out of order
// or not at all.
#pragma once

#include "Core/Address.h"

#include <atomic>
#include <thread>

class LossyRelay {
public:
    // Of each direction.
    struct Conditions {
        double delay = 0;  // seconds
        double jitter = 0; // up to this much more or less
        double loss = 0;   // 0..1
    };

    // The server sees the clients come from `source`, one of loopback's addresses.
    LossyRelay(const Address& server, Conditions conditions,
               const std::string& source = "127.0.0.1");
    ~LossyRelay();

    // Where clients connect.
    const Address& Entrance() const { return _entrance; }
    // While cut, nothing passes.
    void SetCut(bool cut) { _cut = cut; }

private:
    void Run(uint16_t serverPort, Conditions conditions, uint32_t source);

    int _socket;
    Address _entrance;
    std::atomic<bool> _cut = false;
    std::atomic<bool> _stopping = false;
    std::thread _thread;
};
