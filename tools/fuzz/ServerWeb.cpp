// The bodies that clients send to gauntlet-server's web requests, over loopback. The first byte
// picks the request; the rest is its body. A saved game that was taken reads back as it was sent.
#include "Core/Log.h"
#include "Server/GameServer.h"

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

// One request on a connection of its own, which the server closes after answering.
Answer Exchange(uint16_t port, std::string_view method, std::string_view path,
                std::string_view body) {
    const std::string request =
        fmt::format("{} {} HTTP/1.1\r\nHost: localhost\r\nAuthorization: {}\r\n"
                    "Content-Length: {}\r\n\r\n{}",
                    method, path, ACCOUNT, body.size(), body);
    const int connection = Connect(port);
    for (size_t sent = 0; sent < request.size();) {
        const ssize_t count =
            send(connection, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (count < 0 && errno != EINTR)
            Fail("the request broke off");
        sent += size_t(std::max<ssize_t>(count, 0));
    }
    std::string response;
    char buffer[4096];
    for (ssize_t got; (got = recv(connection, buffer, sizeof buffer, 0)) != 0;)
        if (got > 0)
            response.append(buffer, size_t(got));
        else if (errno != EINTR)
            Fail("the answer broke off");
    close(connection);
    const size_t bodyStart = response.find("\r\n\r\n");
    if (!response.starts_with("HTTP/1.1 ") || bodyStart == response.npos)
        Fail("no answer");
    return {std::atoi(response.c_str() + 9), response.substr(bodyStart + 4)};
}

// A server of the run's own, with a data folder that goes with it.
struct Service {
    Service() : folder(MakeFolder()), server({.listen = {"127.0.0.1", 0}, .dataFolder = folder}) {}
    ~Service() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    static Path MakeFolder() {
        std::string pattern = std::filesystem::temp_directory_path() / "gauntlet-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data()))
            std::abort();
        return pattern;
    }

    Path folder;
    GameServer server;
};

uint16_t Port() {
    static const Service service;
    return service.server.Port();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    if (!std::getenv("GAUNTLET_FUZZ_LOG"))
        Log::SetPrintedLevel(Log::Level::Error);
    const std::string_view body(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 4) {
    case 0:
        if (Exchange(Port(), "PUT", "/saves/SaveFile", body).status == 200 &&
            Exchange(Port(), "GET", "/saves/SaveFile", "").body != body)
            std::abort();
        break;
    case 1: Exchange(Port(), "POST", "/account/sign-in", body); break;
    case 2: Exchange(Port(), "PUT", fmt::format("/saves/{}", size % 7), body); break;
    default: Exchange(Port(), "POST", "/account/code", body);
    }
    return 0;
}
