#include "Server/BoundedListener.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <climits>

namespace {

struct Timeouts {
    timeval read, write;
};

// One connection's bytes, from the socket or through TLS, buffered so that the library may read
// a line byte by byte. Every read and write waits at most the listener's timeouts.
class BoundedStream final : public httplib::Stream {
public:
    BoundedStream(int socket, SSL* tls, const Timeouts& timeouts, size_t maxHeadSize)
        : _socket(socket), _tls(tls), _timeouts(timeouts), _headLeft(maxHeadSize) {}

    bool is_readable() const override {
        return _start < _end || (_tls && SSL_pending(_tls) > 0) || Poll(POLLIN, _timeouts.read);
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
        return _tls ? SSL_write(_tls, from, chunk)
                    : send(_socket, from, size_t(chunk), MSG_NOSIGNAL);
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        Describe(getpeername, ip, port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        Describe(getsockname, ip, port);
    }
    socket_t socket() const override { return _socket; }

private:
    static int Milliseconds(const timeval& time) {
        return int(time.tv_sec * 1000 + time.tv_usec / 1000);
    }

    bool Poll(short event, const timeval& timeout) const {
        pollfd ready{.fd = _socket, .events = event};
        return poll(&ready, 1, Milliseconds(timeout)) > 0;
    }

    bool Fill() {
        ssize_t got;
        do
            got = _tls ? SSL_read(_tls, _buffer.data(), int(_buffer.size()))
                       : recv(_socket, _buffer.data(), _buffer.size(), 0);
        while (got < 0 && !_tls && errno == EINTR);
        _start = 0;
        _end = size_t(std::max<ssize_t>(got, 0));
        return got > 0;
    }

    // How many of the `size` buffered bytes may go: up to the blank line that ends the head, and
    // none once the head has grown too long.
    size_t TakeHead(size_t size) {
        for (size_t i = 0; i < size; ++i) {
            if (_headLeft == 0)
                return i;
            --_headLeft;
            const char letter = _buffer[_start + i];
            _blankLine = letter == '\n' ? _blankLine + 1 : letter == '\r' ? _blankLine : 0;
            if (_blankLine == 2) {
                _inHead = false;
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
    size_t _headLeft;
    bool _inHead = true;
    int _blankLine = 0; // line feeds in a row, not counting carriage returns
    std::array<char, 4096> _buffer{};
    size_t _start = 0, _end = 0;
};

template <class Listener>
class BoundedListener final : public Listener {
public:
    template <class... Arguments>
    explicit BoundedListener(size_t maxHeadSize, Arguments... arguments)
        : Listener(arguments...), _maxHeadSize(maxHeadSize) {}

private:
    bool process_and_close_socket(socket_t socket) override {
        const Timeouts timeouts{{this->read_timeout_sec_, this->read_timeout_usec_},
                                {this->write_timeout_sec_, this->write_timeout_usec_}};
        setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &timeouts.read, sizeof timeouts.read);
        setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &timeouts.write, sizeof timeouts.write);
        SSL* tls = nullptr;
        bool handled = false;
        if constexpr (std::is_same_v<Listener, httplib::SSLServer>) {
            tls = SSL_new(this->ssl_context());
            if (tls && SSL_set_fd(tls, socket) == 1 && SSL_accept(tls) == 1)
                handled = Serve(socket, tls, timeouts);
            if (tls) {
                SSL_shutdown(tls);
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
        BoundedStream stream(socket, tls, timeouts, _maxHeadSize);
        bool closed = false;
        return this->process_request(stream, true, closed,
                                     [tls](httplib::Request& request) { request.ssl = tls; });
    }

    size_t _maxHeadSize;
};

} // namespace

std::unique_ptr<httplib::Server> MakeBoundedListener(const Path& certificate, const Path& key,
                                                     size_t maxHeadSize) {
    if (certificate.empty() && key.empty())
        return std::make_unique<BoundedListener<httplib::Server>>(maxHeadSize);
    auto listener = std::make_unique<BoundedListener<httplib::SSLServer>>(
        maxHeadSize, certificate.c_str(), key.c_str());
    if (!listener->is_valid())
        throw std::runtime_error("Cannot use that certificate and key for TLS");
    return listener;
}
