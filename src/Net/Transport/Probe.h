// One datagram to a server and back, without a connection: shows that the server can be reached.
#pragma once

#include "Core/Address.h"

#include <atomic>
#include <memory>

namespace Net {

class Probe {
public:
    // Never blocks. The probe is given up when this object goes.
    explicit Probe(const Address& host);

    bool IsAnswered() const { return *_result == Result::Answered; }
    // The device has no route to the host, or cannot look it up.
    bool HasNoNetwork() const { return *_result == Result::NoNetwork; }

    // Blocks until there is an answer or the time is up. For tools; the game polls.
    bool Wait(double seconds) const;

private:
    enum class Result { Waiting, Answered, NoNetwork };

    static void Run(const Address& host, std::weak_ptr<std::atomic<Result>> result);

    std::shared_ptr<std::atomic<Result>> _result;
};

} // namespace Net
