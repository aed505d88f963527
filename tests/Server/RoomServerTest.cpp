/*
 * Runs the real server as a process of its own for each test and talks to it over the network as
 * players would. Raw clients send requests, then wait for one kind of notice or for the cause that
 * ended their connection; a relay can stand in between to lose and delay traffic or to make it
 * come from another address. Most steps wait for a notice before the next begins, because that
 * notice is the proof that the server has reached the state the next step relies on.
 */
#include "Core/Clock.h"
#include "Core/Files.h"
#include "Core/PlayerSecret.h"
#include "Net/Limits.h"
#include "Net/SpecialUsers.h"
#include "Net/Transport/Link.h"
#include "Net/Transport/Probe.h"
#include "Server/Httplib.h"
#include "Support/LossyRelay.h"
#include "Support/RawClient.h"
#include "Support/ServerProcess.h"

#include <gtest/gtest.h>

#include <csignal>

using namespace Net;

TEST(RoomServer, AnswersTheProbeAndSaysGoodbyeOnSigterm) {
    ServerProcess server;
    EXPECT_TRUE(Probe(server.address).Wait(30));
    RawClient client(server.address, "ann");
    ASSERT_TRUE(client.Await<Tell::JoinedRoom>());

    server.process.Signal(SIGTERM);
    EXPECT_EQ(client.AwaitEnd(), DisconnectCause::ServerStopped);
    // The exit is awaited before the last probe, which could otherwise still find the server
    // shutting down.
    EXPECT_EQ(server.process.Wait(), 0);
    EXPECT_FALSE(Probe(server.address).Wait(0.2));
}

TEST(RoomServer, RefusesABadArgumentOrATakenPort) {
    const ServerProcess server;
    // The first port is no number and the second is held by the running server. Wait gives -1 for
    // a process that a signal ended, so a result above 0 demands an orderly exit with an error
    // code, not a crash.
    for (const std::string& port : {std::string("x"), std::to_string(server.address.port)})
        EXPECT_GT(ChildProcess("gauntlet-server", {"--port", port}).Wait(), 0) << port;
}

TEST(RoomServer, TellsOffendersWhyAndServesTheOthers) {
    const ServerProcess server;
    RawClient honest(server.address, "ann");
    ASSERT_TRUE(honest.Await<Tell::JoinedRoom>());

    RawClient old(server.address, "bob", {.version = PROTOCOL_VERSION + 1});
    EXPECT_EQ(old.AwaitEnd(), DisconnectCause::WrongVersion);
    RawClient rude(server.address, "cat");
    // Goes straight to the link as two bare bytes instead of as one of the Ask requests.
    rude.link->Send({99, 99});
    rude.link->Flush();
    EXPECT_EQ(rude.AwaitEnd(), DisconnectCause::BadTraffic);

    // All includes the sender, so ann hears her own event back without needing a second player.
    honest.Send(Ask::Event{.code = 6, .receivers = Receivers::All});
    EXPECT_TRUE(honest.Await<Tell::Event>());
}

TEST(RoomServer, TakesSoManyConnectionsFromOneAddressAndAnyFromThisMachine) {
    const ServerProcess server;
    const LossyRelay neighbour(server.address, {}, "127.0.0.2");
    std::vector<std::unique_ptr<RawClient>> clients;
    for (size_t i = 0; i < Limits::CONNECTIONS_PER_ADDRESS; ++i)
        clients.push_back(std::make_unique<RawClient>(neighbour.Entrance(), fmt::format("{}", i)));
    // Each must be welcomed first, or the extra client could take a place that one of them has not
    // filled yet.
    for (const auto& client : clients)
        ASSERT_TRUE(client->Await<Tell::Welcome>());
    RawClient oneTooMany(neighbour.Entrance(), "extra");
    EXPECT_EQ(oneTooMany.AwaitEnd(), DisconnectCause::ServerFull);
    RawClient local(server.address, "local");
    EXPECT_TRUE(local.Await<Tell::JoinedRoom>());
}

TEST(RoomServer, PassesAMegabyteMapThroughALossyNetwork) {
    const ServerProcess server;
    const LossyRelay relay(server.address, {.delay = 0.01, .jitter = 0.005, .loss = 0.05});
    Bytes map(1 << 20);
    // The pattern repeats every 251 bytes, a prime, so pieces of a power of two in size do not
    // line up with it: byte 1024 is 20, not 0. A piece that is lost, doubled or misplaced
    // therefore changes the content.
    std::generate(map.begin(), map.end(), [n = 0]() mutable { return uint8_t(n++ % 251); });

    RawClient master(relay.Entrance(), "ann", {.maxResends = 8});
    ASSERT_TRUE(master.Await<Tell::JoinedRoom>());
    // The guest joins only after this is sent, so it depends on the room keeping the event for
    // later arrivals.
    master.Send(Ask::Event{.code = 5, .content = map, .caching = Caching::InRoom});
    RawClient guest(relay.Entrance(), "bob", {.maxResends = 8});
    EXPECT_TRUE(guest.Await<Tell::Event>().value().content == map);
}

// Three full rooms start a race on the same big map at once: what waits for all their players is
// three maps, not one for every player, and nobody is cut off for it.
TEST(RoomServer, SendsABigMapToFullRoomsAtOnceAndCutsNobodyOff) {
    const ServerProcess server;
    const Bytes map(Limits::MESSAGE_BYTES * 3 / 4, 7);
    constexpr int ROOMS = 3, PLAYERS = 16;
    std::vector<std::unique_ptr<RawClient>> players;
    for (int room = 0; room < ROOMS; ++room)
        for (int player = 0; player < PLAYERS; ++player) {
            // Clients are added room by room, so a player's index is room * 16 + player, and the
            // creators are 0, 16 and 32. The loops below rely on that order.
            auto& client = players.emplace_back(std::make_unique<RawClient>(
                server.address, fmt::format("{} {}", room, player), LinkOptions{}, Bytes(), false));
            const std::string name = fmt::format("room {}", room);
            if (player == 0)
                client->Send(Ask::CreateRoom{name, {.settings = {.capacity = PLAYERS}}});
            else
                client->Send(Ask::JoinRoom{name});
            // Waiting here also makes sure that the room exists before the second player asks to
            // join it.
            ASSERT_TRUE(client->Await<Tell::JoinedRoom>());
        }
    // More than the server holds for everyone, were each copy counted.
    ASSERT_GT(ROOMS * (PLAYERS - 1) * map.size(), Limits::ALL_UNSENT_BYTES);
    // Three sends make 45 deliveries, one for each of the 15 others in every room.
    for (int room = 0; room < ROOMS; ++room)
        players[size_t(room * PLAYERS)]->Send(Ask::Event{.code = 5, .content = map});
    // Skips the three senders and reads the rest one after another, so the last ones leave their
    // map waiting the longest.
    for (size_t i = 0; i < players.size(); ++i)
        if (i % PLAYERS != 0) {
            const auto told = players[i]->Await<Tell::Event>();
            ASSERT_TRUE(told) << "player " << i << " was cut off: "
                              << int(players[i]->link->Closed().value_or(DisconnectCause{}));
            EXPECT_TRUE(told->content == map);
        }
    // A player whose map came early may have been cut while the later ones were read, so all 48
    // are looked at again.
    for (const auto& player : players)
        EXPECT_FALSE(player->link->Closed());
}

TEST(RoomServer, KeepsThePlaceOfAClientThatStaysInTheBackgroundTooLong) {
    const ServerProcess server;
    RawClient watcher(server.address, "ann");
    ASSERT_TRUE(watcher.Await<Tell::JoinedRoom>());
    // Never read from: its link joins the room and holds on without a frame loop.
    const RawClient sleeper(server.address, "bob", {.keepAliveSeconds = 2});
    // The entering is awaited first, so that the leaving after it is known to be the sleeper's.
    EXPECT_TRUE(watcher.Await<Tell::PlayerEntered>());
    EXPECT_TRUE(watcher.Await<Tell::PlayerLeft>().value().placeKept);
}

// Every player could mark itself an admin on the others' screens: the server's configuration says
// who is one, and only an account's proof shows that an id is the sender's own.
TEST(RoomServer, PassesOnTheAdminFlagsOfAnAdminOnlyAndTheRestOfTheUpdate) {
    const ServerProcess server;
    const Bytes secret = Crypto::RandomBytes(PlayerSecret::SIZE);
    const std::string adminId = PlayerSecret::IdOf(PlayerSecret::HashOf(secret));
    // The server is already running when this is written, so it has to take up the file without a
    // restart. Bob is listed with a colour but not as an admin, which must not be enough to get
    // his flags passed on. The doubled braces are how fmt writes single ones.
    ASSERT_FALSE(Files::Write(server.dataFolder / "config.json",
                              AsBytes(fmt::format(R"({{"Special": {{"users": [
                                  {{"id": "{}", "admin": true, "admCol": "#FFD23F"}},
                                  {{"id": "bob", "noAd": true, "admCol": "#FF0000"}}]}}}})",
                                                  adminId))));
    RawClient bob(server.address, "bob");
    ASSERT_TRUE(bob.Await<Tell::JoinedRoom>());

    int ping = 0;
    // Sends both flags along with a "pg" that is new in each call. The number identifies the
    // update at the receiver and shows that the rest of it arrives even where the flags are taken
    // out. It starts at 1, so the default of 0 for an update without "pg" never matches.
    const auto expectFlags = [&ping](RawClient& sender, RawClient& receiver, int actor, bool passed,
                                     const char* what) {
        sender.Send(Ask::SetPlayerProperties{
            actor, {{ADMIN_KEY, true}, {ADMIN_COLOR_KEY, "#FFD23F"}, {"pg", ++ping}}});
        // Passing over the receiver's own updates, which come back to it too.
        auto told = receiver.Await<Tell::PlayerPropertiesSet>();
        while (told && told->update.Get("pg", 0) != ping)
            told = receiver.Await<Tell::PlayerPropertiesSet>();
        ASSERT_TRUE(told) << what;
        EXPECT_EQ(told->actor, actor) << what;
        EXPECT_EQ(told->update.Has(ADMIN_KEY), passed) << what;
        EXPECT_EQ(told->update.Has(ADMIN_COLOR_KEY), passed) << what;
    };

    {
        RawClient impostor(server.address, adminId);
        ASSERT_EQ(impostor.Await<Tell::JoinedRoom>().value().actor, 2);
        expectFlags(impostor, bob, 2, false, "the admin's id without the proof");
        // The impostor has to be out of the room before the real account joins under the same id.
        // Its number is not given out again: bob is 1, the impostor was 2 and the admin becomes 3.
        impostor.Send(Ask::LeaveRoom{});
        ASSERT_TRUE(impostor.Await<Tell::LeftRoom>());
    }
    // The account shows its secret to the web service, over TLS where it is not on this machine,
    // and gets the key that answers the rooms' challenges.
    httplib::Client web(server.address.host, server.address.port);
    // The web service answers on the same port number as the rooms. Without the secret it gives no
    // key.
    EXPECT_EQ(web.Post("/account/room-key", "", "text/plain")->status, 401);
    const auto answer =
        web.Post("/account/room-key", {{"Authorization", "Bearer " + Crypto::ToHex(secret)}}, "",
                 "text/plain");
    ASSERT_TRUE(answer && answer->status == 200);
    RawClient admin(server.address, adminId, {}, Crypto::FromHex(answer->body).value());
    ASSERT_EQ(admin.Await<Tell::JoinedRoom>().value().actor, 3);
    expectFlags(admin, bob, 3, true, "the admin, for itself");
    expectFlags(bob, admin, 1, false, "another, for itself");
    // Of another's record the master sets only the place, so none of this reaches anyone.
    bob.Send(Ask::SetPlayerProperties{3, {{ADMIN_KEY, true}, {ADMIN_COLOR_KEY, "#FFD23F"}}});
    // This harmless update is a marker: it is sent after the forbidden one, so once it arrives,
    // the other would have arrived too.
    bob.Send(Ask::SetPlayerProperties{1, {{"pg", ++ping}}});
    auto told = admin.Await<Tell::PlayerPropertiesSet>();
    // The admin's own update, with "pg" 2, also came back to it, but the call before read past
    // that one up to "pg" 3. A notice about actor 3 seen here, before the marker's 4, could only
    // be the master's doing.
    for (; told && told->update.Get("pg", 0) != ping;
         told = admin.Await<Tell::PlayerPropertiesSet>())
        EXPECT_NE(told->actor, 3) << "the master, for the admin";
    // Without the marker, having seen nothing about actor 3 would prove nothing.
    EXPECT_TRUE(told);
}
