#include "Server/WebServer.h"
#include "Core/Clock.h"
#include "Support/ServerProcess.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <future>
#include <set>

namespace {

// -1 when the server cannot be reached.
int Connect(const Address& server) {
    const int connection = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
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

// Sends the request over a bare socket, as any client might, and reads the status of the answer:
// 0 when the connection ends without one.
int StatusOf(const Address& server, const std::string& request) {
    const int connection = Connect(server);
    std::string answer(64, '\0');
    if (connection >= 0) {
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
    if (connection >= 0)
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

// Sends `head` at once, and then `trickle` a byte every tenth of a second, well within the server's
// read timeout, until the server ends the connection. Gives the moment it did, or `giveUpAt`.
double TrickleUntilCut(const Address& server, const std::string& head, const std::string& trickle,
                       double giveUpAt) {
    const int connection = Connect(server);
    if (connection < 0)
        return 0;
    bool cut = send(connection, head.data(), head.size(), MSG_NOSIGNAL) < 0;
    for (size_t next = 0; !cut && Clock::Monotonic() < giveUpAt; ++next) {
        const char letter = trickle[next % trickle.size()];
        pollfd ended{.fd = connection, .events = POLLIN};
        char answer[256];
        cut = send(connection, &letter, 1, MSG_NOSIGNAL) < 0 ||
              (poll(&ended, 1, 100) > 0 && recv(connection, answer, sizeof answer, 0) <= 0);
    }
    close(connection);
    return std::min(Clock::Monotonic(), giveUpAt);
}

std::future<double> StartTrickling(const Address& server, std::string head, std::string trickle,
                                   double giveUpAt) {
    return std::async(std::launch::async, TrickleUntilCut, server, std::move(head),
                      std::move(trickle), giveUpAt);
}

// Whoever sends a request a byte at a time could otherwise hold a thread for ever.
TEST(WebServer, CutsOffARequestThatTricklesInAndServesOthersMeanwhile) {
    const ServerProcess server;
    const double start = Clock::Monotonic();
    const double giveUpAt = start + WebServer::BODY_SECONDS + 8;
    const struct {
        const char* what;
        std::string head, trickle;
        double seconds;
    } cases[] = {
        {"a head", Head("GET /config HTTP/1.1", 0), "X-Padding: a\r\n", WebServer::HEAD_SECONDS},
        {"a body", Head("PUT /saves/Save HTTP/1.1", 0) + "Content-Length: 100000\r\n\r\n", "{",
         WebServer::BODY_SECONDS},
    };
    std::vector<std::future<double>> cuts;
    for (const auto& each : cases)
        cuts.push_back(StartTrickling(server.address, each.head, each.trickle, giveUpAt));

    EXPECT_EQ(StatusOf(server.address, Head("GET /config HTTP/1.1", 0) + "\r\n"), 200);
    const double answeredAt = Clock::Monotonic();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const double cutAt = cuts[i].get();
        EXPECT_GT(cutAt, answeredAt) << cases[i].what;
        EXPECT_NEAR(cutAt - start, cases[i].seconds + 1, 1) << cases[i].what;
    }
}

TEST(WebServer, IsHeldUpByAsManyTricklingRequestsAsItHasThreadsOnlyUntilTheyAreCut) {
    const ServerProcess server;
    const double giveUpAt = Clock::Monotonic() + WebServer::HEAD_SECONDS + 8;
    std::vector<std::future<double>> cuts;
    for (int i = 0; i < WebServer::THREADS; ++i)
        cuts.push_back(StartTrickling(server.address, "GET /config HTTP/1.1\r\n",
                                      "X-Padding: a\r\n", giveUpAt));
    // Let every one of them be taken up before the request that must wait for a thread.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const double askedAt = Clock::Monotonic();
    EXPECT_EQ(StatusOf(server.address, Head("GET /config HTTP/1.1", 0) + "\r\n"), 200);
    const double answeredAt = Clock::Monotonic();
    EXPECT_LT(answeredAt - askedAt, WebServer::HEAD_SECONDS + 2);

    double firstCutAt = giveUpAt;
    for (std::future<double>& cut : cuts)
        firstCutAt = std::min(firstCutAt, cut.get());
    // It had to wait: every thread was held.
    EXPECT_GT(answeredAt, firstCutAt - 1);
}

} // namespace
