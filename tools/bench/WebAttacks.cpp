// The web service while one address attacks it, as the honest player at another address finds it:
// how long the configuration takes, and whether a first save is taken.
#include "Bench.h"
#include "Core/Clock.h"
#include "Support/RawHttp.h"
#include "Support/ServerProcess.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <future>

namespace {

// All of the 127 block is loopback on Linux, so both clients can run on this machine and still
// reach the server from different source addresses.
constexpr const char* ATTACKER = "127.0.0.2";
constexpr const char* HONEST = "127.0.0.3";
constexpr double ATTACK_SECONDS = 8;
constexpr double SAMPLE_PERIOD = 0.25;
constexpr int IDLE_SOCKETS = 160;
constexpr int ATTACK_THREADS = 16;
constexpr size_t ATTACKER_SAVE_BYTES = 200'000;
constexpr const char* CONFIG = "GET /config HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";

struct Fetches {
    double slowestMs = 0;
    int answered = 0, asked = 0;
};

// The honest player asks for the configuration now and then, until `until`.
Fetches FetchConfig(const Address& server, double until) {
    Fetches fetches;
    // Asks one at a time and pauses after each answer, so slow answers also mean fewer samples: at
    // 250 ms each, two a second instead of nearly four.
    while (Clock::Monotonic() < until) {
        const double start = Clock::Monotonic();
        fetches.answered += RawHttp::StatusOf(server, CONFIG, HONEST) == 200;
        ++fetches.asked;
        // Requests that failed count here too, with the time they took to fail.
        fetches.slowestMs = std::max(fetches.slowestMs, (Clock::Monotonic() - start) * 1000);
        std::this_thread::sleep_for(std::chrono::duration<double>(SAMPLE_PERIOD));
    }
    return fetches;
}

void Report(const std::string& attack, const Fetches& fetches) {
    Bench::Report("web_" + attack + "_config_slowest_ms", fetches.slowestMs);
    // 30 answers to 40 requests give 75. With none asked, the divisor of 1 makes it 0 instead of a
    // division by zero.
    Bench::Report("web_" + attack + "_config_answered_pct",
                  100.0 * fetches.answered / std::max(fetches.asked, 1));
}

// Runs `attack` on so many threads until the honest player is done.
template <class Attack>
Fetches WhileAttacking(const Address& server, Attack attack) {
    // Both sides stop at this one moment. A call already running then is still finished, and `get`
    // waits for it, so the references that the threads hold stay valid.
    const double until = Clock::Monotonic() + ATTACK_SECONDS;
    std::vector<std::future<void>> attackers;
    for (int thread = 0; thread < ATTACK_THREADS; ++thread)
        attackers.push_back(std::async(std::launch::async, [&, thread] {
            while (Clock::Monotonic() < until)
                attack(thread);
        }));
    // A head start, so that the load is there before the first sample; it leaves 7.5 of the 8
    // seconds for sampling.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const Fetches fetches = FetchConfig(server, until);
    for (auto& attacker : attackers)
        attacker.get();
    return fetches;
}

// Connections that say nothing, opened again whenever the server closes them.
void HoldIdle(const Address& server, double until) {
    // -1 marks a place without a connection, so the first pass opens all 160.
    std::vector<int> sockets(IDLE_SOCKETS, -1);
    while (Clock::Monotonic() < until) {
        for (int& socket : sockets) {
            pollfd ended{.fd = socket, .events = POLLIN};
            char byte;
            // Readable with nothing to receive means that the server closed the connection, or
            // that it failed. The place is then emptied and filled again in the same pass. If
            // there is data, one byte is dropped and the socket stays.
            if (socket >= 0 && poll(&ended, 1, 0) > 0 && recv(socket, &byte, 1, MSG_DONTWAIT) <= 0)
                socket = (close(socket), -1);
            if (socket < 0)
                socket = RawHttp::Connect(server, ATTACKER);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    for (const int socket : sockets)
        if (socket >= 0)
            close(socket);
}

const Bench webAttacks("webattacks", [] {
    const ServerProcess server;
    const Address& address = server.address;

    // Two quiet seconds to compare the others with.
    Report("calm", FetchConfig(address, Clock::Monotonic() + 2));

    // Shared by the holder and the sampling, so the connections are kept up for as long as samples
    // are being started.
    const double idleUntil = Clock::Monotonic() + ATTACK_SECONDS;
    auto idle = std::async(std::launch::async, HoldIdle, address, idleUntil);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    Report("idle", FetchConfig(address, idleUntil));
    idle.get();

    std::atomic<int> floodAnswered = 0;
    Report("flood", WhileAttacking(address, [&](int) {
               floodAnswered += RawHttp::StatusOf(address, CONFIG, ATTACKER) == 200;
           }));
    // 400 answers over the 8 seconds give 50.
    Bench::Report("web_flood_attacker_answered_per_s", floodAnswered / ATTACK_SECONDS);

    // A new account on every thread, each saving all it may, while honest players make theirs.
    std::atomic<int> nextAccount = 0;
    std::atomic<int64_t> storedBytes = 0;
    // Ten players with pauses of two thirds of a second need about 6.7 seconds plus their answers,
    // to fit within the 8 of the load below. Their accounts start at a million, apart from those
    // counted up from 0.
    auto honestSaves = std::async(std::launch::async, [&address] {
        int saved = 0;
        for (int player = 0; player < 10; ++player) {
            saved += RawHttp::StatusOf(address, RawHttp::Save(1'000'000 + player, 1, 20'000),
                                       HONEST) == 200;
            std::this_thread::sleep_for(std::chrono::duration<double>(ATTACK_SECONDS / 12));
        }
        return saved;
    });
    Report("saves", WhileAttacking(address, [&](int) {
               // The shared counter gives every call an account that no other thread has. Four
               // saves of 200,000 bytes make at most 800,000 for each.
               const int account = nextAccount++;
               for (int save = 1; save <= 4; ++save)
                   if (RawHttp::StatusOf(address, RawHttp::Save(account, save, ATTACKER_SAVE_BYTES),
                                         ATTACKER) == 200)
                       storedBytes += int64_t(ATTACKER_SAVE_BYTES);
           }));
    // Each of the ten players is worth ten percent: 7 saves taken report 70.
    Bench::Report("web_saves_honest_first_saves_pct", 10.0 * honestSaves.get());
    Bench::Report("web_saves_attacker_stored_mb", double(storedBytes) / (1 << 20));

    // The same server once more, to show whether the load left it slower than in the calm.
    Report("after", FetchConfig(address, Clock::Monotonic() + 2));
});

} // namespace
