// Attacks that one address can make with messages that are each well formed, against the real
// server, while an honest player on another address plays.
#include "Core/Files.h"
#include "Core/PlayerSecret.h"
#include "Core/Text.h"
#include "Net/Limits.h"
#include "Net/Packing.h"
#include "Net/StatePacket.h"
#include "Server/ServerKey.h"
#include "Support/Attacker.h"
#include "Support/DeafClient.h"
#include "Support/LossyRelay.h"
#include "Support/RawClient.h"
#include "Support/ServerProcess.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Net;

namespace {

const Properties FREE_DRIVE{{"map", "City Night"}, {"gamMod", 3}, {"onlMod", 1}};

class Attack : public testing::Test {
protected:
    // Megabytes that the server holds in memory.
    double ServerMegabytes() const { return Attacker::MegabytesOf(server.process.Id()); }

    // Into free drive within 10 s, and answered about as fast as ever.
    void ExpectHonestPlayerServed(const std::string& name) {
        const double start = Clock::Monotonic();
        RawClient honest(server.address, name, {}, {}, false);
        honest.Send(Ask::JoinAnyRoom{
            FREE_DRIVE, {.properties = FREE_DRIVE, .listedKeys = {"map", "gamMod", "onlMod"}}});
        const auto joined = honest.Await<Tell::JoinedRoom>(10);
        ASSERT_TRUE(joined) << name;
        EXPECT_LT(Clock::Monotonic() - start, 10) << name;
        std::vector<double> pings;
        for (int i = 0; i < 20; ++i)
            pings.push_back(honest.PingMs());
        std::sort(pings.begin(), pings.end());
        // Loopback answers in a few milliseconds; the margin is for a loaded machine.
        EXPECT_LT(pings[18], 250) << name;
        EXPECT_LT(ServerMegabytes(), 300) << name;
    }

    // Connections from the attacker's one address.
    std::vector<std::unique_ptr<RawClient>> Connections(size_t count,
                                                        const LinkOptions& options = {}) {
        std::vector<std::unique_ptr<RawClient>> made;
        for (size_t i = 0; i < count; ++i)
            made.push_back(std::make_unique<RawClient>(
                neighbour.Entrance(), fmt::format("attacker {}", i), options, Bytes(), false));
        return made;
    }

    static void Drain(RawClient& client) { client.link->Receive(); }

    // Rooms that list as much as they may, from another address.
    std::vector<std::unique_ptr<RawClient>> RoomsThatListAll() {
        RoomOptions listing;
        for (size_t key = 0; key < Limits::LISTED_PROPERTIES; ++key) {
            listing.listedKeys.push_back(fmt::format("key {}", key));
            listing.properties.Set(listing.listedKeys.back(), std::string(400, 'x'));
        }
        std::vector<std::unique_ptr<RawClient>> hosts;
        for (int i = 0; i < 120; ++i) {
            auto& host = hosts.emplace_back(std::make_unique<RawClient>(
                server.address, fmt::format("host {}", i), LinkOptions{}, Bytes(), false));
            host->Send(Ask::CreateRoom{fmt::format("room {}", i), listing});
        }
        for (auto& host : hosts)
            EXPECT_TRUE(host->Await<Tell::JoinedRoom>());
        return hosts;
    }

    ServerProcess server;
    const LossyRelay neighbour{server.address, {}, "127.0.0.2"};
};

} // namespace

// Rooms that outlived their creator by a minute filled the table in seconds.
TEST_F(Attack, OpeningAndLeavingRoomsLeavesTheTableFree) {
    auto rooms = Connections(Limits::CONNECTIONS_PER_ADDRESS);
    int made = 0;
    {
        const Attacker attacker([&] {
            for (auto& client : rooms) {
                client->Send(Ask::CreateRoom{fmt::format("trap {}", ++made),
                                             {.emptyRoomTtlMs = Limits::EMPTY_ROOM_TTL_MS}});
                client->Send(Ask::LeaveRoom{});
                Drain(*client);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        });
        std::this_thread::sleep_for(std::chrono::seconds(5));
        ExpectHonestPlayerServed("during");
    }
    EXPECT_GT(made, int(Limits::ROOMS));
    RawClient later(server.address, "after", {}, {}, false);
    later.Send(Ask::CreateRoom{"mine"});
    EXPECT_TRUE(later.Await<Tell::JoinedRoom>(5));
}

// A search for a room to join looked through every room at the cost of one message.
TEST_F(Attack, SearchingThroughManyRoomsAgainAndAgainLeavesTheServerQuick) {
    const auto hosts = RoomsThatListAll();

    auto searchers = Connections(Limits::CONNECTIONS_PER_ADDRESS);
    std::atomic<int> searches = 0;
    const Attacker attacker([&] {
        for (auto& searcher : searchers) {
            if (searcher->link->Closed())
                searcher = std::make_unique<RawClient>(neighbour.Entrance(), "again", LinkOptions{},
                                                       Bytes(), false);
            for (int i = 0; i < 4; ++i) {
                searcher->Send(Ask::JoinAnyRoom{{{"key 0", "nowhere"}}, {}});
                searcher->Send(Ask::LeaveRoom{});
            }
            searches += 4;
            Drain(*searcher);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
    });
    std::this_thread::sleep_for(std::chrono::seconds(2));
    ExpectHonestPlayerServed("during");
    EXPECT_GT(searches, 1000);
}

// Rooms that changed their listed values sent megabytes a second to every lobby member, and held
// them for those that did not take them in.
TEST_F(Attack, ChangingRoomsKeepTheLobbyWithinItsBudgetAndTheServerWithinItsMemory) {
    std::vector<std::unique_ptr<RawClient>> hosts;
    for (int i = 0; i < 120; ++i) {
        auto& host = hosts.emplace_back(std::make_unique<RawClient>(
            server.address, fmt::format("host {}", i), LinkOptions{}, Bytes(), false));
        host->Send(Ask::CreateRoom{fmt::format("room {}", i), {.listedKeys = {"map"}}});
    }
    // They never read, nor acknowledge.
    const auto sleepers = DeafClient::Many(Limits::CONNECTIONS_PER_ADDRESS, neighbour.Entrance(),
                                           "sleeper", Ask::JoinLobby{});
    RawClient reader(server.address, "reader", {}, {}, false);
    reader.Send(Ask::JoinLobby{});
    ASSERT_TRUE(reader.Await<Tell::JoinedLobby>());

    int change = 0;
    size_t read = 0;
    double peakMegabytes = 0;
    {
        const Attacker attacker([&] {
            ++change;
            for (auto& host : hosts) {
                host->Send(Ask::SetRoomProperties{{{"map", fmt::format("{:0>400}", change)}}});
                Drain(*host);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
        });
        const double start = Clock::Monotonic();
        while (Clock::Monotonic() - start < 8) {
            for (const Link::Packet& packet : reader.link->Receive())
                read += packet.bytes.size();
            peakMegabytes = std::max(peakMegabytes, ServerMegabytes());
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ExpectHonestPlayerServed("during");
    }
    EXPECT_LT(double(read), Limits::LOBBY_BYTE_BURST * 2 + 8 * Limits::LOBBY_BYTES_PER_SECOND);
    EXPECT_LT(peakMegabytes, 300);
}

// Entering the lobby past the address's budget of work ended the connection, where a search or
// entering a room is only refused: players behind one address who open the room list at once are
// asked to wait, and come in a moment later.
TEST_F(Attack, EnteringTheLobbyPastTheBudgetIsRefusedNotCutOff) {
    const auto hosts = RoomsThatListAll();
    auto browsers = Connections(4);
    const auto enter = [](RawClient& browser) -> std::optional<RoomError> {
        browser.Send(Ask::JoinLobby{});
        for (const double end = Clock::Monotonic() + 10;
             Clock::Monotonic() < end && !browser.link->Closed();) {
            for (const Link::Packet& packet : browser.link->Receive()) {
                const auto notice = DecodeNotice(packet.bytes).value();
                if (std::holds_alternative<Tell::JoinedLobby>(notice))
                    return std::nullopt;
                if (const auto* refusal = std::get_if<Tell::Refused>(&notice))
                    return refusal->error;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ADD_FAILURE() << "neither let in nor refused";
        return RoomError::NoSuchRoom;
    };
    int entered = 0;
    std::optional<RoomError> refusal;
    for (int round = 0; round < 100 && !refusal; ++round)
        for (auto& browser : browsers) {
            if ((refusal = enter(*browser)))
                break;
            ++entered;
            browser->Send(Ask::LeaveLobby{});
        }
    EXPECT_EQ(refusal, RoomError::Busy);
    EXPECT_GT(entered, 4);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    for (auto& browser : browsers) {
        EXPECT_FALSE(browser->link->Closed());
        EXPECT_EQ(enter(*browser), std::nullopt);
    }
}

// Players that never took in what the room sent them were each held about 13 MB until they timed
// out, and together as much as the attacker liked.
TEST_F(Attack, PlayersThatTakeNothingInAreCutOffAndTheServerStaysWithinItsMemory) {
    // Players who read, each sending the others nearly as much as one may send another.
    std::vector<std::unique_ptr<RawClient>> senders;
    for (int i = 0; i < 3; ++i)
        senders.push_back(std::make_unique<RawClient>(server.address, fmt::format("sender {}", i),
                                                      LinkOptions{}, Bytes(), false));
    senders[0]->Send(Ask::CreateRoom{
        "sink", {.settings = {.capacity = Limits::ROOM_CAPACITY}, .playerTtlMs = 180'000}});
    ASSERT_TRUE(senders[0]->Await<Tell::JoinedRoom>());
    for (size_t i = 1; i < senders.size(); ++i) {
        senders[i]->Send(Ask::JoinRoom{"sink"});
        ASSERT_TRUE(senders[i]->Await<Tell::JoinedRoom>());
    }
    const auto deaf = DeafClient::Many(Limits::CONNECTIONS_PER_ADDRESS, neighbour.Entrance(),
                                       "deaf", Ask::JoinRoom{"sink"});
    ASSERT_EQ(deaf.size(), Limits::CONNECTIONS_PER_ADDRESS);
    std::set<int> asleep;
    for (const auto& client : deaf)
        asleep.insert(client->actor);

    // More for each than a connection may have waiting, and for all more than all may; but from
    // each sender less than one player may send another.
    const size_t size = Limits::MESSAGE_BYTES * 3 / 5;
    const size_t events = Limits::RELAYED_BYTES / (size + 1024);
    ASSERT_GT(senders.size() * events * size, Limits::UNSENT_BYTES);
    for (auto& sender : senders)
        for (size_t i = 0; i < events; ++i)
            sender->Send(Ask::Event{1, std::string(size, 'x')});
    double peakMegabytes = 0;
    std::set<int> cutOff, keptWaiting;
    for (const double end = Clock::Monotonic() + 10;
         Clock::Monotonic() < end && cutOff.size() + keptWaiting.size() < asleep.size();) {
        peakMegabytes = std::max(peakMegabytes, ServerMegabytes());
        if (const auto left = senders[0]->Await<Tell::PlayerLeft>(0.05); left)
            (left->placeKept ? keptWaiting : cutOff).insert(left->actor);
        for (size_t i = 1; i < senders.size(); ++i)
            Drain(*senders[i]);
    }
    EXPECT_EQ(cutOff, asleep);
    // The address sanitizer keeps what is freed aside for a while, a quarter of a gigabyte of it.
#if defined(__SANITIZE_ADDRESS__)
    EXPECT_LT(peakMegabytes, 150 + 256);
#else
    EXPECT_LT(peakMegabytes, 150);
#endif
    // Those that read what the room sends keep their places.
    for (auto& sender : senders)
        EXPECT_FALSE(sender->link->Closed());
    ExpectHonestPlayerServed("after");
}

// Two members of a room, each sending as much as it may at once, filled what may wait for another
// member on a slower line, and that one was cut off as too far behind.
TEST_F(Attack, MembersWhoFloodTheRoomAreCutOffNotThePlayerWhoReads) {
    RawClient host(server.address, "host", {}, {}, false);
    host.Send(Ask::CreateRoom{"race", {.settings = {.capacity = Limits::ROOM_CAPACITY}}});
    const int car = host.Await<Tell::JoinedRoom>().value().actor * VIEWS_PER_ACTOR + 1;
    host.Send(Ask::Spawn{car, "Car"});
    const LossyRelay line(server.address, {.delay = 0.05});
    RawClient racer(line.Entrance(), "racer", {}, {}, false);
    racer.Send(Ask::JoinRoom{"race"});
    ASSERT_TRUE(racer.Await<Tell::JoinedRoom>());
    auto flooders = Connections(2);
    for (auto& flooder : flooders) {
        flooder->Send(Ask::JoinRoom{"race"});
        ASSERT_TRUE(flooder->Await<Tell::JoinedRoom>());
    }

    const size_t size = Limits::MESSAGE_BYTES * 3 / 4;
    for (auto& flooder : flooders)
        for (size_t sent = 0; sent + size <= Limits::BYTE_BURST; sent += size)
            flooder->Send(Ask::Event{1, std::string(size, 'x')});
    // The host drives on, and the racer times its car.
    double peakMegabytes = 0;
    double lastDelay = 1e9;
    double nextState = 0;
    for (const double end = Clock::Monotonic() + 12; Clock::Monotonic() < end;) {
        if (Clock::Monotonic() >= nextState) {
            nextState = Clock::Monotonic() + 1.0 / 15;
            const double now = Clock::Monotonic();
            Bytes stamp(sizeof now), payload, packet;
            std::memcpy(stamp.data(), &now, sizeof now);
            Pack(stamp, payload);
            AppendState(packet, {car, payload});
            host.link->Send(packet, Delivery::Unreliable);
            host.link->Flush();
        }
        for (const Link::Packet& packet : racer.link->Receive())
            for (const ViewState& state :
                 ReadStates(packet.bytes).value_or(std::vector<ViewState>{}))
                if (const auto values = Unpack(state.payload); state.viewId == car && values) {
                    double sent = 0;
                    std::memcpy(&sent, values->front().If<Bytes>()->data(), sizeof sent);
                    lastDelay = packet.arrival - sent;
                }
        Drain(host);
        for (auto& flooder : flooders)
            Drain(*flooder);
        peakMegabytes = std::max(peakMegabytes, ServerMegabytes());
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(racer.link->Closed());
    EXPECT_TRUE(std::any_of(flooders.begin(), flooders.end(), [](auto& flooder) {
        return flooder->link->Closed() == DisconnectCause::BadTraffic;
    }));
    // The racer sees the host's car as it is now, through the line's tenth of a second.
    EXPECT_LT(lastDelay, 0.3);
    EXPECT_LT(racer.PingMs(), 500);
#if defined(__SANITIZE_ADDRESS__)
    EXPECT_LT(peakMegabytes, 150 + 256);
#else
    EXPECT_LT(peakMegabytes, 150);
#endif
}

// A room kept for late joiners whatever its master cached, megabytes of it, in every room at once.
TEST_F(Attack, ARoomKeepsNoMoreForLateJoinersThanItsShare) {
    RawClient master(neighbour.Entrance(), "master", {}, {}, false);
    master.Send(Ask::CreateRoom{"hoard", {.emptyRoomTtlMs = Limits::EMPTY_ROOM_TTL_MS}});
    ASSERT_TRUE(master.Await<Tell::JoinedRoom>());
    const size_t size = Limits::MESSAGE_BYTES * 3 / 4;
    for (int i = 0; i < 4; ++i)
        master.Send(
            Ask::Event{.code = i, .content = std::string(size, 'x'), .caching = Caching::InRoom});
    master.PingMs(); // once the server has taken them all
    RawClient late(server.address, "late", {}, {}, false);
    late.Send(Ask::JoinRoom{"hoard"});
    ASSERT_TRUE(late.Await<Tell::JoinedRoom>());
    std::vector<int> kept;
    for (auto event = late.Await<Tell::Event>(2); event; event = late.Await<Tell::Event>(1))
        kept.push_back(event->code);
    EXPECT_EQ(kept, (std::vector<int>{3}));
    ExpectHonestPlayerServed("after");
}

// Players behind one address, as a carrier's, share its budget of work: those who came in a rush
// into a room with a big map were cut off as bad traffic, where they should only have waited.
TEST_F(Attack, PlayersBehindOneAddressWhoRushInAreAskedToWaitNotCutOff) {
    RawClient host(server.address, "host", {}, {}, false);
    host.Send(Ask::CreateRoom{"big", {.settings = {.capacity = Limits::ROOM_CAPACITY}}});
    ASSERT_TRUE(host.Await<Tell::JoinedRoom>());
    host.Send(Ask::Event{.content = std::string(Limits::MESSAGE_BYTES * 3 / 4, 'm'),
                         .caching = Caching::InRoom});
    host.PingMs();

    // Each asks again a moment after it is refused, as a player would.
    auto players = Connections(8);
    std::vector<std::optional<double>> askAgainAt(players.size(), 0.0);
    int refused = 0;
    for (const double end = Clock::Monotonic() + 20; Clock::Monotonic() < end;) {
        for (size_t i = 0; i < players.size(); ++i) {
            if (askAgainAt[i] && Clock::Monotonic() >= *askAgainAt[i]) {
                players[i]->Send(Ask::JoinRoom{"big"});
                askAgainAt[i] = 1e9;
            }
            for (const Link::Packet& packet : players[i]->link->Receive()) {
                const auto notice = DecodeNotice(packet.bytes).value();
                if (std::holds_alternative<Tell::JoinedRoom>(notice))
                    askAgainAt[i].reset();
                if (const auto* refusal = std::get_if<Tell::Refused>(&notice)) {
                    EXPECT_EQ(refusal->error, RoomError::Busy);
                    ++refused;
                    askAgainAt[i] = Clock::Monotonic() + 0.5;
                }
            }
        }
        if (std::none_of(askAgainAt.begin(), askAgainAt.end(), [](auto& at) { return at; }))
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_GT(refused, 0); // or the budget was not reached
    for (size_t i = 0; i < players.size(); ++i) {
        EXPECT_FALSE(askAgainAt[i]) << i << " is not in";
        EXPECT_FALSE(players[i]->link->Closed()) << i;
    }
    ExpectHonestPlayerServed("after");
}

// A guest rewrote the master's course, and anybody could box a car in with a hundred others.
TEST_F(Attack, AGuestCannotRewriteTheRaceNorBoxCarsIn) {
    RawClient master(server.address, "master");
    ASSERT_TRUE(master.Await<Tell::JoinedRoom>());
    master.Send(Ask::SetRoomProperties{{{"GenSeed", 1234}}});
    RawClient guest(neighbour.Entrance(), "guest");
    const auto joined = guest.Await<Tell::JoinedRoom>();
    ASSERT_TRUE(joined);
    for (int car = 1; car <= 8; ++car)
        guest.Send(Ask::Spawn{joined->actor * VIEWS_PER_ACTOR + car, "Car"});
    guest.Send(Ask::SetRoomProperties{{{"GenSeed", 666}, {"prpCnt", 15}, {"note", 1}}});

    auto seen = master.Await<Tell::RoomPropertiesSet>();
    while (seen && !seen->update.Has("note"))
        seen = master.Await<Tell::RoomPropertiesSet>();
    ASSERT_TRUE(seen);
    EXPECT_TRUE((seen->update == Properties{{"note", 1}}));
    RawClient late(server.address, "late");
    EXPECT_EQ(late.Await<Tell::JoinedRoom>().value().properties.Get("GenSeed", 0), 1234);
    int cars = 0;
    for (auto spawned = late.Await<Tell::Spawned>(2); spawned;
         spawned = late.Await<Tell::Spawned>(1))
        ++cars;
    EXPECT_EQ(cars, Limits::CARS_PER_PLAYER);
}

// One who copied a player's id from a room kept that player out of every room it was in.
TEST_F(Attack, ClaimingAnotherPlayersIdDoesNotKeepItOut) {
    const Bytes secret = Crypto::RandomBytes(PlayerSecret::SIZE);
    const std::string id = PlayerSecret::IdOf(PlayerSecret::HashOf(secret));
    RawClient host(server.address, "host", {}, {}, false);
    host.Send(Ask::CreateRoom{"room"});
    ASSERT_TRUE(host.Await<Tell::JoinedRoom>());
    RawClient impostor(neighbour.Entrance(), id, {}, {}, false);
    impostor.Send(Ask::JoinRoom{"room"});
    ASSERT_TRUE(impostor.Await<Tell::JoinedRoom>());

    const Bytes roomKey = PlayerSecret::RoomKeyOf(LoadServerKey(server.dataFolder.Path()), id);
    RawClient owner(server.address, id, {}, roomKey, false);
    owner.Send(Ask::JoinRoom{"room"});
    EXPECT_TRUE(owner.Await<Tell::JoinedRoom>(10));
    EXPECT_EQ(impostor.AwaitEnd(), DisconnectCause::Replaced);
    RawClient again(neighbour.Entrance(), id, {}, {}, false);
    again.Send(Ask::JoinRoom{"room"});
    EXPECT_EQ(again.Await<Tell::Refused>().value().error, RoomError::AlreadyJoined);
}

// Two thousand connections that said hello and then did nothing were kept for ever, and with them
// the places that other players needed.
TEST_F(Attack, ConnectionsThatOnlyHoldAPlaceAreClosed) {
    auto idle = Connections(Limits::CONNECTIONS_PER_ADDRESS);
    RawClient browsing(server.address, "browsing", {}, {}, false);
    browsing.Send(Ask::JoinLobby{});
    ASSERT_TRUE(browsing.Await<Tell::JoinedLobby>());
    RawClient driving(server.address, "driving");
    ASSERT_TRUE(driving.Await<Tell::JoinedRoom>());

    const double start = Clock::Monotonic();
    for (auto& client : idle)
        EXPECT_EQ(client->AwaitEnd(), DisconnectCause::Idle);
    EXPECT_NEAR(Clock::Monotonic() - start, Limits::IDLE_SECONDS, 2);
    EXPECT_FALSE(browsing.link->Closed());
    EXPECT_FALSE(driving.link->Closed());
    EXPECT_LT(driving.PingMs(), 250);
    // And the address may come again.
    RawClient back(neighbour.Entrance(), "back");
    EXPECT_TRUE(back.Await<Tell::JoinedRoom>(10));
}
