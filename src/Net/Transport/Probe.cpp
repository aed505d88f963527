/*
 * Sends a question over a bare UDP socket and waits for the same bytes to come back. A detached
 * thread does the blocking work and reports through a shared result; it holds that weakly, so the
 * end of the probe also ends the thread's loop.
 */
#include "Net/Transport/Probe.h"

#include "Core/Clock.h"
#include "Net/Transport/Enet.h"

#include <fmt/format.h>

#include <thread>

namespace Net {

namespace {
constexpr int WAIT_MS = 20;
constexpr int WAITS_PER_SEND = 25; // one lost datagram does not mean that the network is gone
} // namespace

Probe::Probe(const Address& host)
    : _result(std::make_shared<std::atomic<Result>>(Result::Waiting)) {
    std::thread(&Probe::Run, host, std::weak_ptr(_result)).detach();
}

bool Probe::Wait(double seconds) const {
    const double deadline = Clock::Monotonic() + seconds;
    while (*_result == Result::Waiting && Clock::Monotonic() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return IsAnswered();
}

void Probe::Run(const Address& host, std::weak_ptr<std::atomic<Result>> result) {
    const auto report = [&](Result outcome) {
        if (const auto listener = result.lock())
            *listener = outcome;
    };
    const auto address = Enet::Resolve(host);
    const Enet::Host socketOwner = address ? Enet::CreateHost(nullptr, 1) : nullptr;
    if (!socketOwner)
        return report(Result::NoNetwork);
    const ENetSocket socket = socketOwner->socket;

    // Eight hex digits of the microsecond clock, cut to 32 bits, tell this probe's answer from one
    // meant for another.
    std::string question =
        fmt::format("{}{:08x}", Enet::PROBE_PREFIX, uint32_t(uint64_t(Clock::Monotonic() * 1e6)));
    std::string answer(question.size(), '\0');
    const ENetBuffer out{question.data(), question.size()};
    ENetBuffer in{answer.data(), answer.size()};
    for (int waits = 0; !result.expired(); ++waits) {
        // Sends at waits 0, 25, 50 and so on: about every half second, at 25 waits of 20 ms,
        // unless something arrives sooner.
        if (waits % WAITS_PER_SEND == 0 && enet_socket_send(socket, &*address, &out, 1) < 0)
            return report(Result::NoNetwork);
        Enet::WaitForData(socket, WAIT_MS);
        if (enet_socket_receive(socket, nullptr, &in, 1) > 0 && answer == question)
            return report(Result::Answered);
    }
}

} // namespace Net
