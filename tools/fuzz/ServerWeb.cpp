// What clients send to gauntlet-server's web requests, over loopback. The first byte picks the
// request, and the rest is its body; or else (4) the rest is sent as it stands, request line,
// headers and all, and the connection is then closed for writing. A saved game that was taken
// reads back as it was sent, whatever is answered is HTTP, and the server answers the next request.
#include "Core/Log.h"
#include "LoopbackServer.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sys/socket.h>
#include <unistd.h>

namespace {

struct Answer {
    int status = 0;
    std::string body;
};

[[noreturn]] void Fail(const char* what) {
    std::perror(what);
    std::abort();
}

const std::string ACCOUNT = "Bearer " + std::string(64, 'a');

// libFuzzer's timer interrupts calls that wait, as a machine under load may refuse a connection.
int Connect(uint16_t port) {
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port)};
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    for (int tries = 3;; --tries) {
        const int connection = socket(AF_INET, SOCK_STREAM, 0);
        if (connect(connection, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
            return connection;
        close(connection);
        if (tries == 0)
            Fail("cannot connect");
        usleep(100'000);
    }
}

// Sends it all on a connection of its own, and gives what comes back until the server closes it.
std::string Send(uint16_t port, std::string_view request) {
    const int connection = Connect(port);
    // The server may answer a request that it refuses before it has all of it.
    const auto refused = [] { return errno == EPIPE || errno == ECONNRESET; };
    for (size_t sent = 0; sent < request.size();) {
        const ssize_t count =
            send(connection, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (count < 0 && refused())
            break;
        if (count < 0 && errno != EINTR)
            Fail("the request broke off");
        sent += size_t(std::max<ssize_t>(count, 0));
    }
    shutdown(connection, SHUT_WR);
    std::string response;
    char buffer[4096];
    for (ssize_t got; (got = recv(connection, buffer, sizeof buffer, 0)) != 0;)
        if (got > 0)
            response.append(buffer, size_t(got));
        else if (refused())
            break;
        else if (errno != EINTR)
            Fail("the answer broke off");
    close(connection);
    return response;
}

// One request, which the server answers.
Answer Exchange(uint16_t port, std::string_view method, std::string_view path,
                std::string_view body) {
    const std::string response =
        Send(port, fmt::format("{} {} HTTP/1.1\r\nHost: localhost\r\nAuthorization: {}\r\n"
                               "Content-Length: {}\r\n\r\n{}",
                               method, path, ACCOUNT, body.size(), body));
    const size_t bodyStart = response.find("\r\n\r\n");
    if (!response.starts_with("HTTP/1.1 ") || bodyStart == response.npos)
        Fail("no answer");
    return {std::atoi(response.c_str() + 9), response.substr(bodyStart + 4)};
}

uint16_t Port() {
    static const Fuzz::LoopbackServer service;
    return service.server.Port();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    if (!std::getenv("GAUNTLET_FUZZ_LOG"))
        Log::SetPrintedLevel(Log::Level::Error);
    const std::string_view body(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 5) {
    case 0:
        if (Exchange(Port(), "PUT", "/saves/SaveFile", body).status == 200 &&
            Exchange(Port(), "GET", "/saves/SaveFile", "").body != body)
            std::abort();
        break;
    case 1: Exchange(Port(), "POST", "/account/sign-in", body); break;
    case 2: Exchange(Port(), "PUT", fmt::format("/saves/{}", size % 7), body); break;
    case 3: Exchange(Port(), "POST", "/account/code", body); break;
    default:
        if (const std::string answer = Send(Port(), body);
            !answer.empty() && !answer.starts_with("HTTP/1.1 "))
            std::abort();
        Exchange(Port(), "GET", "/config", "");
    }
    return 0;
}
