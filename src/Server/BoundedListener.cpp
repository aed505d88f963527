#include "Server/BoundedListener.h"

#include "Core/Clock.h"
#include "Core/Log.h"
#include "Server/Allowance.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <thread>

namespace {

struct Timeouts {
    double read, write;
};

// One connection's bytes, from the socket or through TLS, buffered so that the library may read
// a line byte by byte. The socket does not block: every wait for it lasts at most the listener's
// timeout, and a wait to read ends at the request's deadline, however often bytes trickle in.
class BoundedStream final : public httplib::Stream {
public:
    BoundedStream(int socket, SSL* tls, const Timeouts& timeouts, const ListenerLimits& limits,
                  double acceptedAt)
        : _socket(socket), _tls(tls), _timeouts(timeouts), _limits(limits),
          _headLeft(limits.headBytes), _readUntil(acceptedAt + limits.headSeconds) {}

    // The TLS handshake, within the head's time.
    bool Handshake() {
        return Retry(POLLIN, _readUntil, _timeouts.read, [this] { return SSL_accept(_tls); }) > 0;
    }

    bool is_readable() const override {
        return _start < _end || (_tls && SSL_pending(_tls) > 0) ||
               Poll(POLLIN, Patience(_timeouts.read, _readUntil));
    }
    bool is_writable() const override { return Poll(POLLOUT, _timeouts.write); }

    ssize_t read(char* to, size_t size) override {
        if (_start == _end && !Fill())
            return -1;
        size = std::min(size, _end - _start);
        if (_inHead && (size = TakeHead(size)) == 0)
            return -1;
        std::copy_n(_buffer.data() + _start, size, to);
        _start += size;
        return ssize_t(size);
    }

    ssize_t write(const char* from, size_t size) override {
        const int chunk = int(std::min<size_t>(size, INT_MAX));
        return Retry(POLLOUT, INFINITY, _timeouts.write, [&]() -> ssize_t {
            return _tls ? SSL_write(_tls, from, chunk)
                        : send(_socket, from, size_t(chunk), MSG_NOSIGNAL);
        });
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        Describe(getpeername, ip, port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        Describe(getsockname, ip, port);
    }
    socket_t socket() const override { return _socket; }

private:
    // How long the next wait may last: the timeout, unless the deadline comes first.
    static double Patience(double timeout, double until) {
        return std::clamp(until - Clock::Monotonic(), 0.0, timeout);
    }

    bool Poll(short event, double seconds) const {
        pollfd ready{.fd = _socket, .events = event};
        int result;
        do
            result = poll(&ready, 1, int(std::ceil(seconds * 1000)));
        while (result < 0 && errno == EINTR);
        return result > 0;
    }

    // Runs a read, write or handshake until it gets on, waiting for the socket whenever it would
    // block: for `direction` on a plain socket, for what TLS asks for over one. Gives the
    // operation's result, or -1 for the end of the connection, an error or a wait that ran out.
    template <class Operation>
    ssize_t Retry(short direction, double until, double timeout, Operation operation) const {
        for (;;) {
            if (_tls)
                ERR_clear_error();
            const ssize_t result = operation();
            if (result > 0)
                return result;
            if (_tls) {
                const int error = SSL_get_error(_tls, int(result));
                if (error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE)
                    return -1;
                direction = error == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT;
            } else if (result == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
                return -1;
            } else if (errno == EINTR) {
                continue;
            }
            const double seconds = Patience(timeout, until);
            if (seconds <= 0 || !Poll(direction, seconds))
                return -1;
        }
    }

    bool Fill() {
        const ssize_t got = Retry(POLLIN, _readUntil, _timeouts.read, [this]() -> ssize_t {
            return _tls ? SSL_read(_tls, _buffer.data(), int(_buffer.size()))
                        : recv(_socket, _buffer.data(), _buffer.size(), 0);
        });
        _start = 0;
        _end = size_t(std::max<ssize_t>(got, 0));
        return got > 0;
    }

    // How many of the `size` buffered bytes may go: up to the blank line that ends the head, and
    // none once the head has grown too long. The body's time starts with the head's end.
    size_t TakeHead(size_t size) {
        for (size_t i = 0; i < size; ++i) {
            if (_headLeft == 0)
                return i;
            --_headLeft;
            const char letter = _buffer[_start + i];
            _blankLine = letter == '\n' ? _blankLine + 1 : letter == '\r' ? _blankLine : 0;
            if (_blankLine == 2) {
                _inHead = false;
                _readUntil = Clock::Monotonic() + _limits.bodySeconds;
                return i + 1;
            }
        }
        return size;
    }

    template <class Query>
    void Describe(Query query, std::string& ip, int& port) const {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        std::array<char, NI_MAXHOST> host{};
        std::array<char, NI_MAXSERV> service{};
        if (query(_socket, reinterpret_cast<sockaddr*>(&address), &length) == 0 &&
            getnameinfo(reinterpret_cast<sockaddr*>(&address), length, host.data(), host.size(),
                        service.data(), service.size(), NI_NUMERICHOST | NI_NUMERICSERV) == 0) {
            ip = host.data();
            port = std::atoi(service.data());
        }
    }

    int _socket;
    SSL* _tls;
    Timeouts _timeouts;
    const ListenerLimits& _limits;
    size_t _headLeft;
    double _readUntil; // the deadline of the head, and then of the body
    bool _inHead = true;
    int _blankLine = 0; // line feeds in a row, not counting carriage returns
    std::array<char, 4096> _buffer{};
    size_t _start = 0, _end = 0;
};

// The library's server, for its routing and its reading and writing of requests. Its own accepting
// and threads are not used.
template <class Library>
class Handlers final : public Library {
public:
    template <class... Arguments>
    explicit Handlers(const ListenerLimits& limits, Arguments... arguments)
        : Library(arguments...), _limits(limits) {}

    int ListeningSocket() const { return this->svr_sock_; }

    // Serves the one request of the connection, and closes it.
    void Serve(int socket, double acceptedAt) {
        const auto seconds = [](time_t whole, time_t micro) { return double(whole) + micro / 1e6; };
        const Timeouts timeouts{seconds(this->read_timeout_sec_, this->read_timeout_usec_),
                                seconds(this->write_timeout_sec_, this->write_timeout_usec_)};
        if constexpr (std::is_same_v<Library, httplib::SSLServer>) {
            SSL* tls = SSL_new(this->ssl_context());
            if (tls && SSL_set_fd(tls, socket) == 1)
                Process(socket, tls, timeouts, acceptedAt);
            if (tls) {
                SSL_shutdown(tls); // as far as it gets without waiting
                SSL_free(tls);
            }
        } else {
            Process(socket, nullptr, timeouts, acceptedAt);
        }
        shutdown(socket, SHUT_RDWR);
        close(socket);
    }

private:
    void Process(int socket, SSL* tls, const Timeouts& timeouts, double acceptedAt) {
        BoundedStream stream(socket, tls, timeouts, _limits, acceptedAt);
        bool closed = false;
        if (!tls || stream.Handshake())
            this->process_request(stream, true, closed,
                                  [tls](httplib::Request& request) { request.ssl = tls; });
    }

    const ListenerLimits& _limits;
};

std::string HostOf(const sockaddr_storage& address, socklen_t length) {
    std::array<char, NI_MAXHOST> host{};
    if (getnameinfo(reinterpret_cast<const sockaddr*>(&address), length, host.data(), host.size(),
                    nullptr, 0, NI_NUMERICHOST) != 0)
        return "";
    return host.data();
}

template <class Library>
class FairListener final : public BoundedListener {
public:
    template <class... Arguments>
    explicit FairListener(const ListenerLimits& limits, Arguments... arguments)
        : _limits(limits), _handlers(_limits, arguments...),
          _requests(limits.requestsPerSecond, limits.requestBurst) {
        if (pipe2(_wake.data(), O_CLOEXEC | O_NONBLOCK) != 0)
            throw std::runtime_error("Cannot make a pipe");
    }

    ~FairListener() override {
        for (const int end : _wake)
            close(end);
    }

    Library& Routes() override { return _handlers; }
    bool IsValid() const { return _handlers.is_valid(); }

    void Bind(const Address& address) override {
        if (!_handlers.bind_to_port(address.host, address.port))
            throw std::runtime_error("Cannot listen for HTTP on " + address.ToString());
        const int socket = _handlers.ListeningSocket();
        fcntl(socket, F_SETFL, fcntl(socket, F_GETFL) | O_NONBLOCK);
        listen(socket, SOMAXCONN); // the library's backlog is a handful
    }

    void Run() override {
        std::vector<std::thread> workers;
        for (size_t i = 0; i < _limits.threads; ++i)
            workers.emplace_back([this] { Work(); });
        Accept();
        {
            const std::lock_guard lock(_mutex);
            _stopping = true;
        }
        _turn.notify_all();
        for (std::thread& worker : workers)
            worker.join();
        for (const Connection& connection : _waiting)
            close(connection.socket);
        for (auto& [group, queue] : _queued)
            for (const Connection& connection : queue)
                close(connection.socket);
        close(_handlers.ListeningSocket());
    }

    void Stop() override {
        _stopRequested = true;
        [[maybe_unused]] const ssize_t written = write(_wake[1], "", 1);
    }

private:
    struct Connection {
        int socket;
        std::string group;
        double acceptedAt;
    };

    // Accepts connections, and holds them without a thread until their first bytes come.
    void Accept() {
        const int listening = _handlers.ListeningSocket();
        std::vector<pollfd> watched;
        while (!_stopRequested) {
            double now = Clock::Monotonic();
            double nextDeadline = now + 1;
            watched = {{.fd = _wake[0], .events = POLLIN}, {.fd = listening, .events = POLLIN}};
            for (const Connection& connection : _waiting) {
                watched.push_back({.fd = connection.socket, .events = POLLIN});
                nextDeadline = std::min(nextDeadline, connection.acceptedAt + _limits.headSeconds);
            }
            const int waitMs = int(std::ceil(std::max(0.0, nextDeadline - now) * 1000));
            if (poll(watched.data(), watched.size(), waitMs) < 0 && errno != EINTR)
                break;
            now = Clock::Monotonic();

            std::vector<Connection> stillWaiting;
            for (size_t i = 0; i < _waiting.size(); ++i) {
                Connection& connection = _waiting[i];
                if (watched[i + 2].revents != 0)
                    Queue(std::move(connection));
                else if (now >= connection.acceptedAt + _limits.headSeconds)
                    Drop(connection);
                else
                    stillWaiting.push_back(std::move(connection));
            }
            _waiting = std::move(stillWaiting);
            if (watched[1].revents != 0)
                AcceptAll(listening, now);
            char drained[64];
            while (read(_wake[0], drained, sizeof drained) > 0) {
            }
        }
    }

    // A round at a time, so that a flood of connections does not keep those accepted waiting.
    void AcceptAll(int listening, double now) {
        constexpr int MOST_IN_A_ROUND = 64;
        for (int accepted = 0; accepted < MOST_IN_A_ROUND; ++accepted) {
            sockaddr_storage address{};
            socklen_t length = sizeof address;
            const int socket = accept4(listening, reinterpret_cast<sockaddr*>(&address), &length,
                                       SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (socket < 0) {
                if (errno == EINTR || errno == ECONNABORTED)
                    continue;
                if (errno == EMFILE || errno == ENFILE) // let some close first
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                return;
            }
            Connection connection{socket, ClientGroup(HostOf(address, length)), now};
            if (Admit(connection.group))
                _waiting.push_back(std::move(connection));
            else
                close(socket);
        }
    }

    // Counts the connection as open, when its address may have another.
    bool Admit(const std::string& group) {
        const bool exempt = IsExemptClient(group);
        {
            const std::lock_guard lock(_mutex);
            const auto open = _openBy.find(group);
            if (_open >= _limits.connections ||
                (!exempt && open != _openBy.end() && open->second >= _limits.connectionsPerAddress))
                return false;
        }
        if (!exempt && !_requests.Take(group))
            return false;
        const std::lock_guard lock(_mutex);
        ++_open;
        ++_openBy[group];
        return true;
    }

    void Queue(Connection connection) {
        {
            const std::lock_guard lock(_mutex);
            std::deque<Connection>& queue = _queued[connection.group];
            if (queue.empty())
                _turns.push_back(connection.group);
            queue.push_back(std::move(connection));
        }
        _turn.notify_one();
    }

    void Drop(const Connection& connection) {
        close(connection.socket);
        const std::lock_guard lock(_mutex);
        Release(connection.group);
    }

    void Release(const std::string& group) {
        --_open;
        if (const auto open = _openBy.find(group); open != _openBy.end() && --open->second == 0)
            _openBy.erase(open);
    }

    // The first address in turn that has fewer than its share of threads. For the mutex holder.
    // The exempt address is all the players of one machine, as the other shares of an address.
    std::deque<std::string>::iterator NextTurn() {
        return std::find_if(_turns.begin(), _turns.end(), [this](const std::string& group) {
            const auto serving = _servingBy.find(group);
            return serving == _servingBy.end() || serving->second < _limits.threadsPerAddress ||
                   IsExemptClient(group);
        });
    }

    void Work() {
        std::unique_lock lock(_mutex);
        for (;;) {
            _turn.wait(lock, [this] { return _stopping || NextTurn() != _turns.end(); });
            if (_stopping)
                return;
            const auto turn = NextTurn();
            const std::string group = *turn;
            _turns.erase(turn);
            std::deque<Connection>& queue = _queued[group];
            const Connection connection = std::move(queue.front());
            queue.pop_front();
            if (queue.empty())
                _queued.erase(group);
            else
                _turns.push_back(group);
            ++_servingBy[group];
            lock.unlock();

            Log::Guard("an HTTP request",
                       [&] { _handlers.Serve(connection.socket, connection.acceptedAt); });

            lock.lock();
            if (const auto serving = _servingBy.find(group); --serving->second == 0)
                _servingBy.erase(serving);
            Release(group);
            _turn.notify_all();
        }
    }

    const ListenerLimits _limits;
    Handlers<Library> _handlers;
    Allowance _requests;
    std::array<int, 2> _wake{-1, -1};
    std::atomic<bool> _stopRequested = false;
    std::vector<Connection> _waiting; // the accepting thread's alone

    std::mutex _mutex; // over what follows
    std::condition_variable _turn;
    bool _stopping = false;
    size_t _open = 0;
    std::map<std::string, size_t> _openBy;
    std::map<std::string, std::deque<Connection>> _queued;
    std::deque<std::string> _turns; // the addresses that have connections queued, in turn
    std::map<std::string, size_t> _servingBy;
};

} // namespace

std::unique_ptr<BoundedListener> MakeBoundedListener(const Path& certificate, const Path& key,
                                                     const ListenerLimits& limits) {
    if (certificate.empty() && key.empty())
        return std::make_unique<FairListener<httplib::Server>>(limits);
    auto listener = std::make_unique<FairListener<httplib::SSLServer>>(limits, certificate.c_str(),
                                                                       key.c_str());
    if (!listener->IsValid())
        throw std::runtime_error("Cannot use that certificate and key for TLS");
    return listener;
}
