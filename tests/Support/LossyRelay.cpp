/*
 * Forwards UDP datagrams between clients and one server on a thread of its own, holding each back
 * for a random delay or dropping it. What reaches the entrance socket goes on through a socket
 * kept for that client's port, so the server sees a separate sender for each client and its
 * answers find their way back. Datagrams under way wait in a map sorted by due time, and each
 * round of the loop sends those that are due.
 */
#include "Support/LossyRelay.h"

#include "Core/Bytes.h"
#include "Core/Clock.h"

#include <arpa/inet.h>
#include <map>
#include <netinet/in.h>
#include <poll.h>
#include <random>
#include <unistd.h>

namespace {

sockaddr_in Loopback(uint16_t port, uint32_t host = htonl(INADDR_LOOPBACK)) {
    return {.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {host}};
}

// Port 0 lets the system choose a free one. Non-blocking, so that Receive can empty the queue and
// then return.
int OpenSocket(uint32_t host = htonl(INADDR_LOOPBACK)) {
    const int socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    const sockaddr_in address = Loopback(0, host);
    if (bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("Cannot open a socket on loopback");
    return socket;
}

struct Datagram {
    Bytes bytes;
    int socket = -1;
    uint16_t port = 0; // of the sender when received, then of the receiver
};

// Nothing when the queue is empty or the read fails. A datagram of more than 2048 bytes is cut to
// that length.
std::optional<Datagram> Receive(int socket) {
    Bytes bytes(2048);
    sockaddr_in from{};
    socklen_t size = sizeof from;
    const ssize_t length =
        recvfrom(socket, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&from), &size);
    if (length < 0)
        return std::nullopt;
    bytes.resize(size_t(length));
    return Datagram{std::move(bytes), socket, ntohs(from.sin_port)};
}

void Send(const Datagram& datagram) {
    const sockaddr_in to = Loopback(datagram.port);
    sendto(datagram.socket, datagram.bytes.data(), datagram.bytes.size(), 0,
           reinterpret_cast<const sockaddr*>(&to), sizeof to);
}

} // namespace

LossyRelay::LossyRelay(const Address& server, Conditions conditions, const std::string& source)
    : _socket(OpenSocket()) {
    in_addr from{};
    if (inet_pton(AF_INET, source.c_str(), &from) != 1)
        throw std::runtime_error("No such address: " + source);
    sockaddr_in address{};
    socklen_t size = sizeof address;
    // The socket was bound to port 0, so the port it really got has to be asked for.
    getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &size);
    _entrance.port = ntohs(address.sin_port);
    _thread = std::thread(&LossyRelay::Run, this, server.port, conditions, from.s_addr);
}

LossyRelay::~LossyRelay() {
    _stopping = true;
    // The thread must have ended before the entrance socket is closed, as it polls and reads it.
    // It closes the other sockets itself.
    _thread.join();
    close(_socket);
}

void LossyRelay::Run(uint16_t serverPort, Conditions conditions, uint32_t source) {
    std::map<uint16_t, int> towardsServer; // a socket for each client's port
    std::vector<pollfd> sockets{{_socket, POLLIN, 0}};
    // Keyed by the time to send, with room for equal times. A delay of 0.1 with a jitter of 0.05
    // gives 0.05 to 0.15, so a later datagram can overtake an earlier one.
    std::multimap<double, Datagram> underWay;
    // A fixed seed, so each relay draws the same row of numbers.
    std::mt19937 random(1);
    std::uniform_real_distribution<double> share(0, 1);
    const auto pass = [&](Bytes bytes, int socket, uint16_t port) {
        const double delay = conditions.delay + conditions.jitter * (2 * share(random) - 1);
        // The share is at least 0 and below 1, so a loss of 0 drops nothing and a loss of 1
        // everything.
        if (!_cut && share(random) >= conditions.loss)
            underWay.emplace(Clock::Monotonic() + delay, Datagram{std::move(bytes), socket, port});
    };

    while (!_stopping) {
        // Waits 1 ms at most, so that due datagrams leave and a stop is noticed even when nothing
        // arrives.
        poll(sockets.data(), sockets.size(), 1);
        while (auto datagram = Receive(_socket)) {
            if (!towardsServer.contains(datagram->port))
                sockets.push_back({towardsServer[datagram->port] = OpenSocket(source), POLLIN, 0});
            pass(std::move(datagram->bytes), towardsServer[datagram->port], serverPort);
        }
        // Answers leave through the entrance socket, so a client sees them come from the address
        // it sent to.
        for (const auto& [clientPort, socket] : towardsServer)
            while (auto datagram = Receive(socket))
                pass(std::move(datagram->bytes), _socket, clientPort);
        while (!underWay.empty() && underWay.begin()->first <= Clock::Monotonic())
            Send(underWay.extract(underWay.begin()).mapped());
    }
    for (const auto& [clientPort, socket] : towardsServer)
        close(socket);
}
