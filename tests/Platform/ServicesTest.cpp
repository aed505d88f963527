#include "Core/Crypto.h"
#include "Core/MainThread.h"
#include "Platform/Folders.h"
#include "Platform/Services/Account.h"
#include "Platform/Services/Packs.h"
#include "Platform/Services/SavedGames.h"
#include "Platform/Settings.h"
#include "Support/CannedServer.h"
#include "Support/ServerProcess.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <csignal>
#include <thread>

namespace {

class Services : public testing::Test {
protected:
    Services() { UseDevice("first"); }

    void UseDevice(const char* name) {
        Folders::SetData(devices / name);
        ASSERT_EQ(Account::SignIn(), Account::Status::Success);
    }

    void StartServer(std::vector<std::string> arguments = {}) {
        arguments.insert(arguments.end(), {"--data-dir", devices / "server"});
        Settings::Current().server = server.emplace(arguments).address;
    }

    static void Settle() {
        while (Http::IsBusy()) {
            std::this_thread::yield();
            MainThread::RunPosted();
        }
    }

    static Http::Response Ask(Http::Request request) {
        Http::Response answer;
        Http::Send(std::move(request),
                   [&answer](const Http::Response& response) { answer = response; });
        Settle();
        return answer;
    }

    static Http::Request Upload(std::string body) {
        Http::Request request = *Account::SignedRequest("PUT", "/saves/Save", 10);
        request.body = std::move(body);
        return request;
    }

    // The played time of what the server has, or -1.
    static int64_t OnServer() {
        int64_t played = -1;
        SavedGames::Fetch("Save",
                          [&](const auto& copy) { played = copy.game ? copy.game->playedMs : -1; });
        Settle();
        return played;
    }

    TempFolder devices;
    std::optional<ServerProcess> server;
};

TEST_F(Services, ASaveBelongsToItsAccountAndOnlyALongerOneReplacesIt) {
    StartServer();
    for (const int64_t played : {500, 100}) {
        SavedGames::Commit("Save", {{1}, played});
        Settle();
    }
    UseDevice("stranger");
    EXPECT_EQ(OnServer(), -1);
    SavedGames::Commit("Save", {{2}, 9000});
    Settle();
    UseDevice("first");
    EXPECT_EQ(OnServer(), 500);

    EXPECT_EQ(Ask(Account::ServerRequest("GET", "/saves/Save", 10)).status, 401);
    EXPECT_EQ(Ask(Upload("not a save")).status, 400);
    EXPECT_FALSE(Ask(Upload(R"({"playedMs": 900})" + std::string(300'000, ' '))).IsSuccess());
    EXPECT_EQ(OnServer(), 500);
}

TEST_F(Services, AnUnreadableSaveGivesWayOnlyWhenItsPlayedTimeIsNamed) {
    StartServer();
    EXPECT_TRUE(Ask(Upload(R"({"playedMs": 9000, "data": 7})")).IsSuccess());
    for (const int64_t named : {8999, 9001}) {
        SavedGames::Commit("Save", {{1}, 100}, true, named);
        Settle();
        EXPECT_EQ(OnServer(), 9000) << named;
    }
    SavedGames::Commit("Save", {{1}, 100}, true, 9000);
    Settle();
    EXPECT_EQ(OnServer(), 100);

    Http::Request bad = *Account::SignedRequest("PUT", "/saves/Save?replacing=-1", 10);
    bad.body = R"({"playedMs": 50})";
    EXPECT_EQ(Ask(bad).status, 400);
    EXPECT_EQ(OnServer(), 100);
}

TEST_F(Services, TheSecretIsPrivateOnTheDeviceAndUnknownToTheServersFiles) {
    using std::filesystem::perms;
    StartServer();
    ASSERT_TRUE(Ask(Upload(R"({"playedMs": 1})")).IsSuccess());
    const Path file = Folders::Data() / "account";
    EXPECT_EQ(std::filesystem::status(file).permissions(), perms::owner_read | perms::owner_write);
    const std::string secret = Files::ReadText(file)->substr(0, 64);
    for (const auto& entry : std::filesystem::directory_iterator(devices / "server"))
        EXPECT_EQ(Files::ReadText(entry.path())->find(secret), std::string::npos);

    for (const char* host : {"192.0.2.1", "127.example.test"}) {
        Settings::Current().server.host = host;
        EXPECT_FALSE(Account::SignedRequest("GET", "/saves/Save", 1)) << host;
    }
}

TEST_F(Services, OverTlsOnlyAVerifiedServerIsSpokenTo) {
    const Path certificate = devices / "certificate.pem", key = devices / "key.pem";
    ASSERT_EQ(
        std::system(
            fmt::format("openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes "
                        "-subj /CN=test -addext subjectAltName=IP:127.0.0.1 -out {} -keyout {} "
                        "2>/dev/null",
                        certificate.string(), key.string())
                .c_str()),
        0);
    StartServer({"--certificate", certificate, "--key", key});
    Settings::Current().serverTls = true;
    EXPECT_EQ(Ask(Upload(R"({"playedMs": 7})")).status, 0);

    Settings::Current().serverAuthority = certificate;
    EXPECT_EQ(OnServer(), -1);
    EXPECT_TRUE(Ask(Upload(R"({"playedMs": 7})")).IsSuccess());
    EXPECT_EQ(OnServer(), 7);

    Settings::Current().server.host = "localhost";
    EXPECT_EQ(Ask(Upload(R"({"playedMs": 8})")).status, 0);
}

TEST_F(Services, NoAcknowledgedSaveIsLostWhenTheServerIsKilledAmidWrites) {
    int64_t sent = 0, acknowledged = -1;
    for (int round = 0; round < 4; ++round) {
        StartServer();
        ASSERT_GE(OnServer(), acknowledged);
        int answers = 0;
        for (int i = 0; i < 24; ++i) {
            const int64_t played = ++sent;
            Http::Send(
                Upload(fmt::format(R"({{"playedMs": {}}})", played) + std::string(50'000, ' ')),
                [&, played](const Http::Response& response) {
                    if (response.IsSuccess())
                        acknowledged = std::max(acknowledged, played);
                    if (++answers == 2)
                        server->process.Signal(SIGKILL);
                });
        }
        Settle();
    }
    StartServer();
    EXPECT_GT(acknowledged, 0);
    EXPECT_GE(OnServer(), acknowledged);
}

TEST_F(Services, APackIsKeptOnlyWhenItMatchesItsHashAndItsNameStaysInItsFolder) {
    StartServer();
    const Path offered = devices / "server" / "packs" / "big.pack";
    const Bytes content = Crypto::RandomBytes(200'000);
    ASSERT_FALSE(Files::Write(offered, content));
    ASSERT_FALSE(Files::Write(devices / "server" / "private.pack", content));

    std::vector<Packs::State> reports;
    const auto download = [&reports](const std::string& name) {
        Packs::Download(name, [&reports](const Packs::State& state) { reports.push_back(state); });
    };
    for (const char* name : {"../private", "missing", "big"}) {
        download(name);
        Settle();
    }
    EXPECT_EQ(reports[0].status, Packs::Status::Failed);
    EXPECT_EQ(reports[1].status, Packs::Status::Failed);
    EXPECT_EQ(reports[2].status, Packs::Status::Downloading);
    EXPECT_EQ(Packs::Read("big"), content);
    EXPECT_EQ(Ask(Account::ServerRequest("GET", "/packs/..%2Fprivate/content", 10)).status, 404);

    Packs::Remove("big");
    EXPECT_EQ(Packs::StateOf("big").status, Packs::Status::NotInstalled);

    const CannedServer liar(
        fmt::format(R"({{"size": 200, "sha256": "{}"}})", std::string(64, '0')));
    Settings::Current().server = liar.address;
    download("big");
    Settle();
    EXPECT_EQ(reports.back().status, Packs::Status::Failed);
    EXPECT_FALSE(Packs::Read("big"));
}

} // namespace
