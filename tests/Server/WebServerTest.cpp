#include "Support/ServerProcess.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <set>

namespace {

// Sends the request over a bare socket, as any client might, and reads the status of the answer:
// 0 when the connection ends without one.
int StatusOf(const Address& server, const std::string& request) {
    const int connection = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(server.port)};
    inet_pton(AF_INET, server.host.c_str(), &address.sin_addr);
    const timeval patience{.tv_sec = 10};
    setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    setsockopt(connection, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
    std::string answer(64, '\0');
    if (connect(connection, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        for (size_t sent = 0; sent < request.size();) {
            const ssize_t written =
                send(connection, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
            if (written <= 0)
                break;
            sent += size_t(written);
        }
        answer.resize(
            size_t(std::max<ssize_t>(recv(connection, answer.data(), answer.size(), 0), 0)));
    }
    close(connection);
    int status = 0;
    std::sscanf(answer.c_str(), "HTTP/1.1 %d", &status);
    return status;
}

std::string Head(std::string_view requestLine, int paddingLines) {
    std::string head = fmt::format("{}\r\nHost: 127.0.0.1\r\n", requestLine);
    for (int line = 0; line < paddingLines; ++line)
        head += fmt::format("X-Padding-{}: {}\r\n", line, std::string(1000, 'a'));
    return head;
}

TEST(WebServer, RefusesARequestWhoseHeadOrBodyIsTooLong) {
    const ServerProcess server;
    const std::string body(300'000, '{');
    const struct {
        const char* what;
        std::string request;
        std::set<int> statuses; // 0 for a connection closed before the answer came
    } cases[] = {
        {"a head of 15 kB", Head("GET /config HTTP/1.1", 15) + "\r\n", {200}},
        {"a head of 20 kB", Head("GET /config HTTP/1.1", 20) + "\r\n", {0, 400}},
        {"a head of 20 MB", Head("GET /config HTTP/1.1", 20'000) + "\r\n", {0, 400}},
        {"a body of 300 kB",
         Head("PUT /saves/Save HTTP/1.1", 0) + "Content-Length: 300000\r\n\r\n" + body,
         {0, 413}},
        {"a body of unstated length",
         Head("PUT /saves/Save HTTP/1.1", 0) +
             "Transfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n",
         {411}},
    };
    for (const auto& each : cases)
        EXPECT_TRUE(each.statuses.contains(StatusOf(server.address, each.request))) << each.what;
    // And it goes on answering.
    EXPECT_EQ(StatusOf(server.address, Head("GET /config HTTP/1.1", 0) + "\r\n"), 200);
}

} // namespace
