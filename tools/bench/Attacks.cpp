// Each attack that one address can make on the room server, while a room of honest players drives
// and another player tries to get into free drive: how long that takes, how late the drivers hear
// each other, how much memory the server holds, and how soon all is as before once it stops.
#include "Bench.h"
#include "Core/Clock.h"
#include "Net/Limits.h"
#include "Net/Packing.h"
#include "Net/StatePacket.h"
#include "Support/Attacker.h"
#include "Support/ChildProcess.h"
#include "Support/DeafClient.h"
#include "Support/LossyRelay.h"
#include "Support/RawClient.h"
#include "Support/ServerProcess.h"

#include <cstring>
#include <mutex>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

using namespace Net;
using namespace std::chrono_literals;

namespace {

constexpr int DRIVERS = 12;
constexpr double STATE_PERIOD = 1.0 / 15;
constexpr double ATTACK_SECONDS = 10;
constexpr double JOIN_PATIENCE = 20;
constexpr double LATEST_ARRIVAL = 0.5;

constexpr const char* CITY = "City Night";
const Properties FREE_DRIVE{{"map", CITY}, {"gamMod", 3}, {"onlMod", 1}};

// A full room whose players send their cars' states and time how late the others' arrive.
class Drivers {
public:
    explicit Drivers(const Address& server) {
        const Properties room{{"room", "honest"}, {LOADED_SCENE_KEY, "Infinity Map"}};
        for (int i = 0; i < DRIVERS; ++i) {
            auto& driver = _drivers.emplace_back(std::make_unique<Driver>());
            driver->client = std::make_unique<RawClient>(server, fmt::format("driver {}", i),
                                                         LinkOptions{}, Bytes(), false);
            driver->client->Send(Ask::JoinAnyRoom{{{"room", "honest"}},
                                                  {.properties = room, .listedKeys = {"room"}}});
            driver->actor = driver->client->Await<Tell::JoinedRoom>().value().actor;
            driver->client->Send(Ask::Spawn{driver->actor * VIEWS_PER_ACTOR + 1, "Car"});
        }
        _thread = std::thread([this] { Run(); });
    }

    ~Drivers() {
        _stop = true;
        _thread.join();
    }

    // Of the states sent since the last call but for the last moments', which may be under way;
    // one that never came counts as a second.
    double RelayP99Ms() {
        const std::lock_guard lock(_mutex);
        const double cut = Clock::Monotonic() - LATEST_ARRIVAL;
        const auto inWindow = [&](double sent) { return sent >= _windowStart && sent < cut; };
        std::vector<double> delays;
        for (const auto& [sent, delay] : _arrivals)
            if (inWindow(sent))
                delays.push_back(delay);
        const size_t expected =
            size_t(std::count_if(_sends.begin(), _sends.end(), inWindow)) * DRIVERS * (DRIVERS - 1);
        std::erase_if(_arrivals, [&](const auto& arrival) { return arrival.first < cut; });
        std::erase_if(_sends, [&](double sent) { return sent < cut; });
        _windowStart = cut;
        delays.resize(std::max(delays.size(), expected), 1.0);
        if (delays.empty())
            return 0;
        const auto rank = delays.begin() + long(delays.size() * 99 / 100);
        std::nth_element(delays.begin(), rank, delays.end());
        return *rank * 1000;
    }

private:
    struct Driver {
        std::unique_ptr<RawClient> client;
        int actor = 0;
    };

    // Reads often, so that what is measured is the server's delay and not this loop's.
    void Run() {
        for (double next = Clock::Monotonic(); !_stop;) {
            std::this_thread::sleep_for(1ms);
            if (Clock::Monotonic() >= next) {
                next += STATE_PERIOD;
                SendStates();
            }
            const std::lock_guard lock(_mutex);
            for (auto& driver : _drivers)
                for (const Link::Packet& packet : driver->client->link->Receive())
                    Time(packet);
        }
    }

    void SendStates() {
        const double now = Clock::Monotonic();
        Bytes state(sizeof now);
        std::memcpy(state.data(), &now, sizeof now);
        Bytes payload;
        Pack(state, payload);
        for (auto& driver : _drivers) {
            Bytes packet;
            AppendState(packet, {driver->actor * VIEWS_PER_ACTOR + 1, payload});
            driver->client->link->Send(packet, Delivery::Unreliable);
            driver->client->link->Flush();
        }
        const std::lock_guard lock(_mutex);
        _sends.push_back(now);
    }

    void Time(const Link::Packet& packet) {
        for (const ViewState& state : ReadStates(packet.bytes).value_or(std::vector<ViewState>{})) {
            const auto values = Unpack(state.payload);
            if (const Bytes* sent = values ? values->front().If<Bytes>() : nullptr) {
                double time = 0;
                std::memcpy(&time, sent->data(), sizeof time);
                _arrivals.emplace_back(time, packet.arrival - time);
            }
        }
    }

    std::vector<std::unique_ptr<Driver>> _drivers;
    std::mutex _mutex;
    std::vector<std::pair<double, double>> _arrivals; // sent, and how late
    std::vector<double> _sends;
    double _windowStart = 0;
    std::atomic<bool> _stop = false;
    std::thread _thread;
};

// Seconds for a newcomer to be in a free-drive room, searching as the game does; JOIN_PATIENCE
// when it is not, or when the room it got has named a scene that free drive does not lead to.
double SecondsToJoin(const Address& server) {
    const double start = Clock::Monotonic();
    RawClient player(server, "newcomer", {}, {}, false);
    player.Send(Ask::JoinAnyRoom{
        FREE_DRIVE, {.properties = FREE_DRIVE, .listedKeys = {"map", "gamMod", "onlMod"}}, CITY});
    const auto joined = player.Await<Tell::JoinedRoom>(JOIN_PATIENCE);
    const bool misled =
        joined && joined->properties.Get(LOADED_SCENE_KEY, std::string(CITY)) != CITY;
    return joined && !misled ? Clock::Monotonic() - start : JOIN_PATIENCE;
}

using Step = std::function<void()>;
using Plan = std::function<Step(const Address& attacker, const Address& server)>;

std::vector<std::unique_ptr<RawClient>> Connections(const Address& from, size_t count,
                                                    const LinkOptions& options = {}) {
    std::vector<std::unique_ptr<RawClient>> made;
    for (size_t i = 0; i < count; ++i)
        made.push_back(std::make_unique<RawClient>(from, fmt::format("attacker {}", i), options,
                                                   Bytes(), false));
    return made;
}

// Rooms that list all they may, for the attacks that look through or watch many.
std::shared_ptr<std::vector<std::unique_ptr<RawClient>>> Hosts(const Address& server) {
    auto hosts = std::make_shared<std::vector<std::unique_ptr<RawClient>>>();
    RoomOptions listing;
    for (size_t key = 0; key < Limits::LISTED_PROPERTIES; ++key) {
        listing.listedKeys.push_back(fmt::format("key {}", key));
        listing.properties.Set(listing.listedKeys.back(), std::string(400, 'x'));
    }
    for (int i = 0; i < 200; ++i) {
        auto& host = hosts->emplace_back(std::make_unique<RawClient>(
            server, fmt::format("host {}", i), LinkOptions{}, Bytes(), false));
        host->Send(Ask::CreateRoom{fmt::format("room {}", i), listing});
    }
    return hosts;
}

const std::map<std::string, Plan> PLANS{
    {"rooms",
     [](const Address& from, const Address&) -> Step {
         auto rooms = std::make_shared<std::vector<std::unique_ptr<RawClient>>>(
             Connections(from, Limits::CONNECTIONS_PER_ADDRESS));
         return [rooms, made = 0]() mutable {
             for (auto& client : *rooms) {
                 client->Send(Ask::CreateRoom{fmt::format("trap {}", ++made),
                                              {.emptyRoomTtlMs = Limits::EMPTY_ROOM_TTL_MS}});
                 client->Send(Ask::LeaveRoom{});
                 client->link->Receive();
             }
             std::this_thread::sleep_for(100ms);
         };
     }},
    {"search",
     [](const Address& from, const Address& server) -> Step {
         auto hosts = Hosts(server);
         auto searchers = std::make_shared<std::vector<std::unique_ptr<RawClient>>>(
             Connections(from, Limits::CONNECTIONS_PER_ADDRESS));
         return [hosts, searchers, from] {
             for (auto& searcher : *searchers) {
                 if (searcher->link->Closed())
                     searcher =
                         std::make_unique<RawClient>(from, "again", LinkOptions{}, Bytes(), false);
                 for (int i = 0; i < 4; ++i) {
                     searcher->Send(Ask::JoinAnyRoom{{{"key 0", "nowhere"}}, {}});
                     searcher->Send(Ask::LeaveRoom{});
                 }
                 searcher->link->Receive();
             }
             std::this_thread::sleep_for(40ms);
         };
     }},
    {"lobby",
     [](const Address& from, const Address& server) -> Step {
         auto hosts = Hosts(server);
         // They never read, nor acknowledge.
         auto sleepers = std::make_shared<std::vector<std::unique_ptr<DeafClient>>>(
             DeafClient::Many(Limits::CONNECTIONS_PER_ADDRESS, from, "sleeper", Ask::JoinLobby{}));
         return [hosts, sleepers, change = 0]() mutable {
             ++change;
             for (auto& host : *hosts) {
                 host->Send(Ask::SetRoomProperties{{{"key 1", fmt::format("{:0>400}", change)}}});
                 host->link->Receive();
             }
             std::this_thread::sleep_for(250ms);
         };
     }},
    {"stray",
     [](const Address& from, const Address&) -> Step {
         // The fullest free-drive room there is, which names a scene that free drive does not lead
         // to.
         auto members =
             std::make_shared<std::vector<std::unique_ptr<RawClient>>>(Connections(from, 11));
         Properties stray = FREE_DRIVE;
         stray.Set(LOADED_SCENE_KEY, "Lobby");
         members->front()->Send(Ask::CreateRoom{
             "stray", {.properties = stray, .listedKeys = {"map", "gamMod", "onlMod"}}});
         members->front()->Await<Tell::JoinedRoom>();
         for (size_t i = 1; i < members->size(); ++i)
             (*members)[i]->Send(Ask::JoinRoom{"stray"});
         return [members] {
             for (auto& member : *members)
                 member->link->Receive();
             std::this_thread::sleep_for(100ms);
         };
     }},
    {"deaf",
     [](const Address& from, const Address&) -> Step {
         // Over and over: a room of players that acknowledge nothing, and two that send them
         // nearly as much as may wait for one connection, so that they are not cut off but kept
         // until their silence shows.
         return [from, round = 0]() mutable {
             const std::string room = fmt::format("sink {}", ++round);
             auto senders = Connections(from, 2);
             senders[0]->Send(Ask::CreateRoom{
                 room, {.settings = {.capacity = Limits::ROOM_CAPACITY}, .playerTtlMs = 180'000}});
             senders[0]->Await<Tell::JoinedRoom>(2);
             senders[1]->Send(Ask::JoinRoom{room});
             senders[1]->Await<Tell::JoinedRoom>(2);
             const auto deaf = DeafClient::Many(Limits::CONNECTIONS_PER_ADDRESS - 2, from, "deaf",
                                                Ask::JoinRoom{room});
             const size_t each = Limits::UNSENT_BYTES * 2 / 5 / senders.size();
             for (auto& sender : senders)
                 for (int i = 0; i < 2; ++i)
                     sender->Send(Ask::Event{1, std::string(each, 'x')});
             for (const double end = Clock::Monotonic() + 10; Clock::Monotonic() < end;) {
                 for (auto& sender : senders)
                     sender->link->Receive();
                 std::this_thread::sleep_for(10ms);
             }
         };
     }},
    {"cars",
     [](const Address& from, const Address&) -> Step {
         auto spammers = std::make_shared<std::vector<std::unique_ptr<RawClient>>>();
         for (int i = 0; i < 11; ++i) {
             auto& spammer = spammers->emplace_back(std::make_unique<RawClient>(
                 from, fmt::format("spammer {}", i), LinkOptions{}, Bytes(), false));
             spammer->Send(Ask::JoinAnyRoom{FREE_DRIVE, {}});
         }
         return [spammers, view = 1]() mutable {
             ++view;
             for (auto& spammer : *spammers) {
                 if (const auto joined = spammer->Await<Tell::JoinedRoom>(0.01)) {
                     for (int car = 1; car < 32; ++car)
                         spammer->Send(Ask::Spawn{joined->actor * VIEWS_PER_ACTOR + car, "Car"});
                 }
                 spammer->link->Receive();
             }
             std::this_thread::sleep_for(100ms);
         };
     }},
};

// The processors that this process may run on.
std::vector<int> AllowedProcessors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    std::vector<int> allowed;
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
            if (CPU_ISSET(cpu, &set))
                allowed.push_back(cpu);
    return allowed;
}

void KeepTo(int process, std::span<const int> processors) {
    cpu_set_t set;
    CPU_ZERO(&set);
    for (const int cpu : processors)
        CPU_SET(cpu, &set);
    sched_setaffinity(process, sizeof set, &set);
}

// The attack runs in a process of its own, as it would on another machine, and where it can on a
// processor of its own too: its hundreds of links would otherwise take the processor from the
// server and the drivers here, whose delay is what is measured. It starts when a byte comes
// through `go`.
std::function<int()> Attack(const Plan& plan, const Address& server, int go) {
    return [&plan, server, go] {
        if (const std::vector<int> allowed = AllowedProcessors(); allowed.size() > 1)
            KeepTo(0, std::span(allowed).last(1));
        setpriority(PRIO_PROCESS, 0, 0);
        const LossyRelay neighbour(server, {}, "127.0.0.2");
        char byte = 0;
        if (read(go, &byte, 1) != 1)
            return 1;
        Attacker attacker(plan(neighbour.Entrance(), server));
        std::this_thread::sleep_for(std::chrono::duration<double>(ATTACK_SECONDS + JOIN_PATIENCE));
        return 0;
    };
}

// With --server-cpus the server has processors of its own, started on them so that all its threads
// are, and the attacker takes the last of the rest; otherwise the attacker takes the last one, and
// the server shares the others with the drivers. On a busy machine, start the bench with a raised
// priority (nice -n -5): the drivers keep it, so that their readings are not late for other work on
// their processors, while the server and the attacker run at the usual one.
const Bench attacks("attacks", [] {
    const std::vector<int> allowed = AllowedProcessors();
    const std::vector<int>& serverProcessors = Bench::ServerProcessors();
    const auto drivers = allowed.size() > 1 ? std::span(allowed).first(allowed.size() - 1)
                                            : std::span<const int>(allowed);
    for (const auto& [name, plan] : PLANS) {
        KeepTo(0, serverProcessors.empty() ? allowed : serverProcessors);
        const ServerProcess server;
        setpriority(PRIO_PROCESS, server.process.Id(), 0);
        KeepTo(0, allowed);
        int go[2];
        if (pipe(go) != 0)
            throw std::runtime_error("Cannot make a pipe");
        std::optional<ChildProcess> attack;
        attack.emplace(Attack(plan, server.address, go[0]));
        close(go[0]);
        if (serverProcessors.empty())
            KeepTo(server.process.Id(), drivers);
        KeepTo(0, drivers);
        Drivers honest(server.address);
        std::this_thread::sleep_for(1s);
        honest.RelayP99Ms();
        std::this_thread::sleep_for(2s);
        const double calmP99 = honest.RelayP99Ms();
        const double attackStart = Clock::Monotonic();
        if (write(go[1], "!", 1) != 1)
            throw std::runtime_error("Cannot start the attack");
        close(go[1]);

        double peakMegabytes = 0;
        double worstP99 = 0;
        const double cpuBefore = Attacker::ProcessorSecondsOf(server.process.Id());
        for (const double end = attackStart + ATTACK_SECONDS; Clock::Monotonic() < end;) {
            std::this_thread::sleep_for(1s);
            worstP99 = std::max(worstP99, honest.RelayP99Ms());
            peakMegabytes = std::max(peakMegabytes, Attacker::MegabytesOf(server.process.Id()));
        }
        const double join = SecondsToJoin(server.address);
        worstP99 = std::max(worstP99, honest.RelayP99Ms());
        attack.reset();
        const double serverLoad = (Attacker::ProcessorSecondsOf(server.process.Id()) - cpuBefore) /
                                  (Clock::Monotonic() - attackStart);
        const double stopped = Clock::Monotonic();
        honest.RelayP99Ms();
        double recovery = 0;
        for (;;) {
            std::this_thread::sleep_for(500ms);
            const bool calm = honest.RelayP99Ms() <= std::max(2 * calmP99, 20.0) &&
                              SecondsToJoin(server.address) < 1;
            recovery = Clock::Monotonic() - stopped;
            if (calm || recovery > 60)
                break;
        }
        Bench::Report(fmt::format("attack_{}_join_s", name), join);
        Bench::Report(fmt::format("attack_{}_relay_p99_ms", name), worstP99);
        Bench::Report(fmt::format("attack_{}_calm_relay_p99_ms", name), calmP99);
        Bench::Report(fmt::format("attack_{}_rss_mb", name), peakMegabytes);
        Bench::Report(fmt::format("attack_{}_recovery_s", name), recovery);
        Bench::Report(fmt::format("attack_{}_server_cpu_percent", name), serverLoad * 100);
    }
});

} // namespace
