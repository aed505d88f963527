#include "Server/WebServer.h"
#include "Core/Clock.h"
#include "Support/RawHttp.h"
#include "Support/ServerProcess.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <future>
#include <set>

namespace {

using RawHttp::Connect;
using RawHttp::Save;
using RawHttp::StatusOf;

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
                       double giveUpAt, const char* source = "127.0.0.1") {
    const int connection = Connect(server, source);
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
                                   double giveUpAt, const char* source = "127.0.0.1") {
    return std::async(std::launch::async, TrickleUntilCut, server, std::move(head),
                      std::move(trickle), giveUpAt, source);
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
        cuts.push_back(
            StartTrickling(server.address, each.head, each.trickle, giveUpAt, "127.0.0.2"));

    EXPECT_EQ(StatusOf(server.address, Head("GET /config HTTP/1.1", 0) + "\r\n"), 200);
    const double answeredAt = Clock::Monotonic();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const double cutAt = cuts[i].get();
        EXPECT_GT(cutAt, answeredAt) << cases[i].what;
        EXPECT_NEAR(cutAt - start, cases[i].seconds + 1, 1) << cases[i].what;
    }
}

// One address opens connections and sends nothing, or trickles, on every thread it can get. The
// others are served at once, and those it holds are cut as long after they were accepted as if they
// had been served at once.
TEST(WebServer, ServesOtherAddressesAtOnceWhileOneHoldsConnections) {
    const ServerProcess server;
    constexpr const char* ATTACKER = "127.0.0.2";
    const double start = Clock::Monotonic();
    const double giveUpAt = start + WebServer::HEAD_SECONDS + 8;
    std::vector<std::future<double>> cuts;
    for (int i = 0; i < WebServer::THREADS; ++i)
        cuts.push_back(StartTrickling(server.address, "GET /config HTTP/1.1\r\n",
                                      "X-Padding: a\r\n", giveUpAt, ATTACKER));
    std::vector<int> idle;
    for (int i = 0; i < 160; ++i)
        idle.push_back(Connect(server.address, ATTACKER));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    for (const char* honest : {"127.0.0.1", "127.0.0.3"}) {
        const double askedAt = Clock::Monotonic();
        EXPECT_EQ(StatusOf(server.address, Head("GET /config HTTP/1.1", 0) + "\r\n", honest), 200)
            << honest;
        EXPECT_LT(Clock::Monotonic() - askedAt, 1.5) << honest;
    }

    // Beyond its share, the attacker's connections were closed as they came.
    int refused = 0;
    for (const int connection : idle) {
        pollfd ended{.fd = connection, .events = POLLIN};
        char byte;
        refused += connection < 0 ||
                   (poll(&ended, 1, 0) > 0 && recv(connection, &byte, 1, MSG_DONTWAIT) <= 0);
    }
    EXPECT_GE(refused, 160 - int(WebServer::CONNECTIONS_PER_ADDRESS));
    for (std::future<double>& cut : cuts) {
        const double cutAt = cut.get();
        // Not counted from when a thread took it up.
        EXPECT_LT(cutAt - start, WebServer::HEAD_SECONDS + 1.5);
    }
    for (const int connection : idle)
        if (connection >= 0)
            close(connection);
}

// Accounts are free. One address writes all it can, in parallel, from as many as it can make, and
// another player's first save is taken meanwhile.
TEST(WebServer, OneAddressCanMakeSoManyAccountsAndCannotCrowdOutAnothersSave) {
    const ServerProcess server;
    constexpr const char* ATTACKER = "127.0.0.2";
    constexpr int ACCOUNTS = int(WebServer::NEW_ACCOUNT_BURST) + 5;
    std::vector<std::future<std::vector<int>>> attack;
    for (int account = 0; account < ACCOUNTS; ++account)
        attack.push_back(std::async(std::launch::async, [&server, account] {
            std::vector<int> statuses;
            for (int save = 1; save <= 3; ++save)
                statuses.push_back(
                    StatusOf(server.address, Save(account, save, 200'000), ATTACKER));
            return statuses;
        }));
    EXPECT_EQ(StatusOf(server.address, Save(1000, 5, 20'000), "127.0.0.3"), 200);

    std::vector<int> made;
    for (int account = 0; account < ACCOUNTS; ++account) {
        const std::vector<int> statuses = attack[size_t(account)].get();
        // An account's first save makes it, or the address is told to wait.
        EXPECT_TRUE(statuses[0] == 200 || statuses[0] == 429) << statuses[0];
        if (statuses[0] == 200) {
            made.push_back(account);
            EXPECT_EQ(statuses, (std::vector<int>{200, 200, 200}));
        }
    }
    ASSERT_EQ(made.size(), size_t(WebServer::NEW_ACCOUNT_BURST));
    // The accounts it did make go on saving, and the others' too.
    EXPECT_EQ(StatusOf(server.address, Save(made[0], 10), ATTACKER), 200);
    EXPECT_EQ(StatusOf(server.address, Save(1001, 5), "127.0.0.1"), 200);
}

// An account that saves without end is held to a rate, and the save it is refused is no loss: the
// next one carries all the progress.
TEST(WebServer, HoldsAnAccountToARateOfSaves) {
    const ServerProcess server;
    std::vector<int> statuses;
    const double start = Clock::Monotonic();
    for (int save = 1; save <= int(WebServer::SAVE_BURST) + 10; ++save)
        statuses.push_back(StatusOf(server.address, Save(7, save)));
    const double refilled = (Clock::Monotonic() - start) * WebServer::SAVES_PER_SECOND;
    const auto taken = std::count(statuses.begin(), statuses.end(), 200);
    EXPECT_GE(taken, int(WebServer::SAVE_BURST));
    EXPECT_LE(taken, int(WebServer::SAVE_BURST + refilled) + 1);
    EXPECT_EQ(std::count(statuses.begin(), statuses.end(), 429), std::ssize(statuses) - taken);
    EXPECT_EQ(StatusOf(server.address, Save(8, 1)), 200);
}

} // namespace
