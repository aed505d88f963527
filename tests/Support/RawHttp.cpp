/*
 * Speaks HTTP to the server over blocking TCP sockets that start from a chosen loopback address.
 * StatusOf opens a connection for each request, sends the text as it stands, and takes the status
 * from the first bytes of the answer. Save only builds such a text, ready to be sent.
 */
#include "Support/RawHttp.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace RawHttp {

// The caller owns the socket and has to close it.
int Connect(const Address& server, const char* source) {
    const int connection = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in from{.sin_family = AF_INET};
    inet_pton(AF_INET, source, &from.sin_addr);
    // Binding before connecting sets the address the server sees; port 0 leaves the port to the
    // system.
    bind(connection, reinterpret_cast<sockaddr*>(&from), sizeof from);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(server.port)};
    inet_pton(AF_INET, server.host.c_str(), &address.sin_addr);
    const timeval patience{.tv_sec = 10};
    setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    setsockopt(connection, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
    if (connect(connection, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
        return connection;
    close(connection);
    return -1;
}

int StatusOf(const Address& server, const std::string& request, const char* source) {
    const int connection = Connect(server, source);
    std::string answer(64, '\0');
    if (connection >= 0) {
        // A send may take only part of the request, so it goes on from where the last one stopped.
        for (size_t sent = 0; sent < request.size();) {
            // Without MSG_NOSIGNAL, writing to a connection the server has closed would end the
            // test process with SIGPIPE.
            const ssize_t written =
                send(connection, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
            // Still goes on to read, since the server may have answered before it took the whole
            // request.
            if (written <= 0)
                break;
            sent += size_t(written);
        }
        // A failed read gives -1, which must become 0 before it is turned into an unsigned size.
        answer.resize(
            size_t(std::max<ssize_t>(recv(connection, answer.data(), answer.size(), 0), 0)));
        close(connection);
    }
    int status = 0;
    std::sscanf(answer.c_str(), "HTTP/1.1 %d", &status);
    return status;
}

std::string Save(int account, int64_t playedMs, size_t size) {
    // Doubled braces are literal ones. With 5 ms played and a size of 3, the body is {"playedMs":
    // 5, "data": "aaa"}, 30 bytes long.
    const std::string body =
        fmt::format(R"({{"playedMs": {}, "data": "{}"}})", playedMs, std::string(size, 'a'));
    return fmt::format("PUT /saves/SaveFile HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                       "Authorization: Bearer {:064x}\r\nContent-Length: {}\r\n\r\n{}",
                       0xACC0'0000 + account, body.size(), body);
}

} // namespace RawHttp
