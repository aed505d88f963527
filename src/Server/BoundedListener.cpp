#include "Server/BoundedListener.h"

#include "Core/Clock.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <cmath>

namespace {

struct Timeouts {
    double read, write;
};

// One connection's bytes, from the socket or through TLS, buffered so that the library may read
// a line byte by byte. The socket does not block: every wait for it lasts at most the listener's
// timeout, and a wait to read ends at the request's deadline, however often bytes trickle in.
class BoundedStream final : public httplib::Stream {
public:
    BoundedStream(int socket, SSL* tls, const Timeouts& timeouts, const RequestBounds& bounds)
        : _socket(socket), _tls(tls), _timeouts(timeouts), _bounds(bounds),
          _headLeft(bounds.headBytes), _readUntil(Clock::Monotonic() + bounds.headSeconds) {}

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
                _readUntil = Clock::Monotonic() + _bounds.bodySeconds;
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
    RequestBounds _bounds;
    size_t _headLeft;
    double _readUntil; // the deadline of the head, and then of the body
    bool _inHead = true;
    int _blankLine = 0; // line feeds in a row, not counting carriage returns
    std::array<char, 4096> _buffer{};
    size_t _start = 0, _end = 0;
};

template <class Listener>
class BoundedListener final : public Listener {
public:
    template <class... Arguments>
    explicit BoundedListener(const RequestBounds& bounds, Arguments... arguments)
        : Listener(arguments...), _bounds(bounds) {}

private:
    bool process_and_close_socket(socket_t socket) override {
        const auto seconds = [](time_t whole, time_t micro) { return double(whole) + micro / 1e6; };
        const Timeouts timeouts{seconds(this->read_timeout_sec_, this->read_timeout_usec_),
                                seconds(this->write_timeout_sec_, this->write_timeout_usec_)};
        fcntl(socket, F_SETFL, fcntl(socket, F_GETFL) | O_NONBLOCK);
        SSL* tls = nullptr;
        bool handled = false;
        if constexpr (std::is_same_v<Listener, httplib::SSLServer>) {
            tls = SSL_new(this->ssl_context());
            if (tls && SSL_set_fd(tls, socket) == 1)
                handled = Serve(socket, tls, timeouts);
            if (tls) {
                SSL_shutdown(tls); // as far as it gets without waiting
                SSL_free(tls);
            }
        } else {
            handled = Serve(socket, tls, timeouts);
        }
        shutdown(socket, SHUT_RDWR);
        close(socket);
        return handled;
    }

    bool Serve(socket_t socket, SSL* tls, const Timeouts& timeouts) {
        BoundedStream stream(socket, tls, timeouts, _bounds);
        bool closed = false;
        return (!tls || stream.Handshake()) &&
               this->process_request(stream, true, closed,
                                     [tls](httplib::Request& request) { request.ssl = tls; });
    }

    RequestBounds _bounds;
};

} // namespace

std::unique_ptr<httplib::Server> MakeBoundedListener(const Path& certificate, const Path& key,
                                                     const RequestBounds& bounds) {
    if (certificate.empty() && key.empty())
        return std::make_unique<BoundedListener<httplib::Server>>(bounds);
    auto listener = std::make_unique<BoundedListener<httplib::SSLServer>>(
        bounds, certificate.c_str(), key.c_str());
    if (!listener->is_valid())
        throw std::runtime_error("Cannot use that certificate and key for TLS");
    return listener;
}
