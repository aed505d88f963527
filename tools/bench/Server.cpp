// The real server, held to one core, under a hundred full rooms of driving cars. Each player sends
// what the game's client does, and every state is the longest that a car has.
#include "Bench.h"
#include "Core/Clock.h"
#include "Core/Files.h"
#include "Net/Packing.h"
#include "Net/StatePacket.h"
#include "Net/Transport/Enet.h"

#include <csignal>
#include <cstring>
#include <fstream>
#include <future>
#include <random>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Net;

namespace {

constexpr int ROOMS = 100;
constexpr int ROOM_SIZE = 12;
// Must divide the number of players evenly: two give crowds of 600, but seven would give crowds of
// 171 and an eighth that starts at player 1197.
constexpr int CROWDS = 2; // threads that play the clients
constexpr double STATE_PERIOD = 1.0 / 15;
// At 15 ticks a second, one question every two seconds; the property below goes out every ten.
constexpr int TICKS_PER_TIME_QUESTION = 30;
constexpr int TICKS_PER_PING_PROPERTY = 150;
constexpr size_t STATE_BYTES = 39;
// 20 for an IPv4 header and 8 for UDP, which ENet's own byte counters leave out.
constexpr size_t IP_AND_UDP_BYTES = 28;
constexpr double SETTLING_SECONDS = 5;
constexpr double MEASURED_SECONDS = 10;

// Runs the server as a child on the core where this thread happens to be, and moves this process
// to the remaining ones, so that the players take no time from it. The constructor returns once
// the server has printed its port; the destructor ends the child and reaps it.
class PinnedServer {
public:
    PinnedServer() {
        cpu_set_t others;
        cpu_set_t own;
        sched_getaffinity(0, sizeof others, &others);
        CPU_ZERO(&own);
        CPU_SET(sched_getcpu(), &own);
        // The own core is one of the allowed ones, so the exclusive or removes it: 0 to 3 without
        // 2 leaves 0, 1 and 3.
        CPU_XOR(&others, &others, &own);

        int ends[2];
        if (pipe(ends) != 0 || (_id = fork()) < 0)
            throw std::runtime_error("Cannot start the server");
        if (_id == 0)
            Become(own, ends[1]);
        // While this copy of the writing end is open, the read below would never see the end of
        // the pipe, and would hang if the child exited without a word.
        close(ends[1]);
        // Threads inherit this from the one that starts them, so it has to come before the crowds.
        sched_setaffinity(0, sizeof others, &others);

        // Zeroed and read one byte short, so the text stays terminated for strchr and atoi. The
        // port is the number after the first colon.
        char line[100] = "";
        const bool started = read(ends[0], line, sizeof line - 1) > 0 && std::strchr(line, ':');
        close(ends[0]);
        if (!started)
            throw std::runtime_error("gauntlet-server did not start");
        address.port = uint16_t(std::atoi(std::strchr(line, ':') + 1));
    }

    ~PinnedServer() {
        kill(_id, SIGTERM);
        waitpid(_id, nullptr, 0);
    }

    // The second figure in statm is the resident size in pages: 25,600 pages of 4096 bytes give
    // 104.9, in millions of bytes.
    double ResidentMegabytes() const {
        size_t total = 0;
        size_t resident = 0;
        std::ifstream(fmt::format("/proc/{}/statm", _id)) >> total >> resident;
        return double(resident) * double(getpagesize()) / 1e6;
    }

    Address address;

private:
    // The child's side of the fork. It either turns into the server or leaves through _exit, which
    // skips the exit handlers and buffered output inherited from the parent.
    [[noreturn]] static void Become(const cpu_set_t& core, int output) {
        const Path path =
            std::filesystem::read_symlink("/proc/self/exe").parent_path() / "gauntlet-server";
        // The kernel then ends the server if the bench dies without running its destructor. This
        // setting, the core and the redirected output all carry over into the new program.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        sched_setaffinity(0, sizeof core, &core);
        dup2(output, STDOUT_FILENO);
        if (std::freopen("/dev/null", "w", stderr))
            execl(path.c_str(), path.c_str(), "--port", "0", nullptr);
        _exit(EXIT_FAILURE);
    }

    pid_t _id = 0;
};

// Each crowd fills one on its own thread, and they are added up after the threads end, so nothing
// here needs a lock. Delays are in seconds, one for every measured state that a player received.
struct Tally {
    int players = 0; // who heard every other car of their room
    size_t statesSent = 0;
    std::vector<float> delays;
    double bytesDown = 0;
    double bytesUp = 0;
};

// Many players on one socket. Each is a connection with datagrams of its own.
class Crowd {
public:
    Crowd(const Address& server, int firstPlayer, int count) : _players(size_t(count)) {
        _host = Enet::CreateHost(nullptr, _players.size());
        // Up to 600 players times 11 cars times 15 states, 99,000 a second, come in on this one
        // socket, which is not read while the loop sleeps. What overflowed here would look like a
        // loss of the server's.
        enet_socket_set_option(_host->socket, ENET_SOCKOPT_RCVBUF, 4 << 20);
        _server = Enet::Resolve(server).value();
        for (Driver& player : _players)
            player.number = firstPlayer++;
    }

    // Plays through the settling time, the measured span and one second more. The span is stored
    // first, because ticks and arrivals check against it from the start. ENet's totals are zeroed
    // when the span begins and read when it ends, so neither connecting nor the last second counts
    // as traffic.
    Tally Run(double from, double until) {
        _from = from;
        _until = until;
        PlayUntil(from);
        _host->totalReceivedData = _host->totalReceivedPackets = 0;
        _host->totalSentData = _host->totalSentPackets = 0;
        PlayUntil(until);
        _tally.bytesDown =
            _host->totalReceivedData + IP_AND_UDP_BYTES * _host->totalReceivedPackets;
        _tally.bytesUp = _host->totalSentData + IP_AND_UDP_BYTES * _host->totalSentPackets;
        PlayUntil(until + 1); // for the states still under way
        for (const Driver& player : _players)
            _tally.players += player.heard.size() == ROOM_SIZE - 1;
        return _tally;
    }

private:
    // `actor` stays 0 until the room is joined, and no state is sent before that. `heard` holds
    // the view ids of measured states and must end with exactly 11 for the player to count.
    struct Driver {
        int number = 0;
        ENetPeer* peer = nullptr;
        int actor = 0;
        int ticks = 0;
        double nextTick = 0;
        std::set<int> heard;
    };

    void PlayUntil(double end) {
        while (Clock::Monotonic() < end) {
            // One new connection a pass, so that the handshakes are spread out. With the sleep
            // below, 600 of them take at least 0.3 seconds of the settling time.
            if (_connected < _players.size())
                Connect(_players[_connected++]);
            for (Driver& player : _players)
                if (player.actor != 0 && Clock::Monotonic() >= player.nextTick)
                    Tick(player);
            // Does the socket's work and leaves the events queued; the loop below takes them out
            // without touching the socket again.
            enet_host_service(_host.get(), nullptr, 0);
            for (ENetEvent event; enet_host_check_events(_host.get(), &event) > 0;)
                Handle(*static_cast<Driver*>(event.peer->data), event);
            // A state that arrives during this sleep waits for the next pass, and the wait is part
            // of its measured delay.
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    }

    void Connect(Driver& player) {
        player.peer = enet_host_connect(_host.get(), &_server, 1, PROTOCOL_VERSION);
        player.peer->data = &player;
    }

    void Handle(Driver& player, const ENetEvent& event) {
        if (event.type == ENET_EVENT_TYPE_CONNECT) {
            Enet::Configure(*player.peer, 8, 5);
            // Twelve players in a row share a number: 0 to 11 get room 0, and 1188 to 1199 get
            // room 99. The two crowds need not know of each other.
            const Properties room{{"room", player.number / ROOM_SIZE}};
            // As the game's, the room names its scene at once.
            Properties created = room;
            created.Set("loadedScene", "City Night");
            Send(player, Ask::Hello{std::to_string(player.number), Bytes(32), "Driver"});
            Send(player, Ask::JoinAnyRoom{room, {.properties = created, .listedKeys = {"room"}}});
        } else if (event.type == ENET_EVENT_TYPE_RECEIVE) {
            Receive(player, {event.packet->data, event.packet->dataLength});
            enet_packet_destroy(event.packet);
        } else {
            // The exception travels through the crowd's future and fails the whole bench, rather
            // than letting it measure fewer players.
            throw std::runtime_error("A player lost its connection");
        }
    }

    // A packet holds either car states or a notice. A state ends with the time at which it was
    // sent, and both crowds read the same clock in one process, so the difference from now is the
    // delay of the relay.
    void Receive(Driver& player, ByteSpan packet) {
        if (const auto states = ReadStates(packet)) {
            for (const ViewState& state : *states) {
                double sent = 0;
                std::memcpy(&sent, state.payload.last(sizeof sent).data(), sizeof sent);
                // Goes by the time of sending, not of arrival, so that the delays cover the same
                // states that Tick counts as sent.
                if (!IsMeasured(sent))
                    continue;
                player.heard.insert(state.viewId);
                _tally.delays.push_back(float(Clock::Monotonic() - sent));
            }
            return;
        }
        const Notice notice = DecodeNotice(packet).value();
        if (const auto* joined = std::get_if<Tell::JoinedRoom>(&notice)) {
            player.actor = joined->actor;
            // Random starts spread the players' ticks over a whole period and their rarer messages
            // over many ticks; otherwise those who joined together would send in bursts.
            player.ticks = int(_random() % TICKS_PER_PING_PROPERTY);
            player.nextTick = Clock::Monotonic() + STATE_PERIOD * double(_random() % 1000) / 1000;
            Send(player, Ask::Spawn{CarOf(player), "Car"});
        }
    }

    void Tick(Driver& player) {
        const double now = Clock::Monotonic();
        // Adds to the planned time, not to now, so that a late tick does not lower the rate: the
        // next one comes sooner.
        player.nextTick += STATE_PERIOD;
        Bytes state(STATE_BYTES);
        // The time fills the last 8 of the 39 bytes, where Receive looks for it; the others stay
        // zero.
        std::memcpy(&state[STATE_BYTES - sizeof now], &now, sizeof now);
        Bytes payload;
        Bytes packet;
        Pack(state, payload);
        AppendState(packet, {CarOf(player), payload});
        Enet::Send(*player.peer, Enet::CreatePacket(packet, Delivery::Unreliable));
        _tally.statesSent += IsMeasured(now);

        if (++player.ticks % TICKS_PER_TIME_QUESTION == 0)
            Send(player, Ask::Time{now}, Delivery::Unreliable);
        if (player.ticks % TICKS_PER_PING_PROPERTY == 0)
            Send(player, Ask::SetPlayerProperties{player.actor, {{"pg", 40}}});
    }

    // The end is left out, so the span is exactly the ten seconds that the rates are divided by.
    bool IsMeasured(double time) const { return time >= _from && time < _until; }
    static int CarOf(const Driver& player) { return player.actor * VIEWS_PER_ACTOR + 1; }

    static void Send(Driver& player, Request request, Delivery delivery = Delivery::Reliable) {
        Enet::Send(*player.peer, Enet::CreatePacket(EncodeRequest(std::move(request)), delivery));
    }

    // Must not be resized once connecting has begun, as each peer keeps a pointer to its Driver.
    std::vector<Driver> _players;
    size_t _connected = 0;
    Enet::Host _host;
    ENetAddress _server{};
    std::minstd_rand _random;
    double _from = 0;
    double _until = 0;
    Tally _tally;
};

const Bench server("server", [] {
    constexpr int PLAYERS = ROOMS * ROOM_SIZE;
    // Declared before the futures, whose destructors wait for their threads, so the server
    // outlives the players even when one of them throws.
    const PinnedServer process;
    // One start for both crowds, so that they measure the same span under full load.
    const double from = Clock::Monotonic() + SETTLING_SECONDS;
    std::vector<std::future<Tally>> crowds;
    for (int first = 0; first < PLAYERS; first += PLAYERS / CROWDS)
        crowds.push_back(std::async(std::launch::async, [&process, from, first] {
            return Crowd(process.address, first, PLAYERS / CROWDS)
                .Run(from, from + MEASURED_SECONDS);
        }));

    Tally all;
    for (auto& crowd : crowds) {
        const Tally tally = crowd.get();
        all.players += tally.players;
        all.statesSent += tally.statesSent;
        all.delays.insert(all.delays.end(), tally.delays.begin(), tally.delays.end());
        all.bytesDown += tally.bytesDown;
        all.bytesUp += tally.bytesUp;
    }
    // A state that never arrived counts as slower than any that did.
    const size_t expected = all.statesSent * (ROOM_SIZE - 1);
    // With 180,000 states sent, 1,980,000 are expected and the rank is 1,960,200, so up to 19,799
    // may be missing before there is no figure to report. If nothing was sent, the check below
    // throws too.
    const size_t rank = expected * 99 / 100;
    if (rank >= all.delays.size())
        throw std::runtime_error(
            fmt::format("{} of {} states arrived", all.delays.size(), expected));
    std::nth_element(all.delays.begin(), all.delays.begin() + long(rank), all.delays.end());

    Bench::Report("server_players", all.players);
    Bench::Report("server_relay_p99_ms", all.delays[rank] * 1000);
    Bench::Report("server_rss_mb", process.ResidentMegabytes());
    Bench::Report("player_down_kb_s", all.bytesDown / 1000 / PLAYERS / MEASURED_SECONDS);
    Bench::Report("player_up_kb_s", all.bytesUp / 1000 / PLAYERS / MEASURED_SECONDS);
});

} // namespace
