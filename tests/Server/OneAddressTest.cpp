// What one address can hold on to over time, by closing connections and opening others, against
// the real server, while honest players on another address play.
#include "Net/Limits.h"
#include "Net/SpecialUsers.h"
#include "Net/StatePacket.h"
#include "Support/DeafClient.h"
#include "Support/LossyRelay.h"
#include "Support/RawClient.h"
#include "Support/ServerProcess.h"

#include <gtest/gtest.h>

#include <set>

using namespace Net;

namespace {

constexpr const char* NEIGHBOUR = "127.0.0.2";

// Reads one connection's notices, and weighs all that comes in on it.
class Reader {
public:
    explicit Reader(Link& link) : _link(link) {}

    // The first notice of one of these kinds; nothing when none comes in time.
    template <class... Kinds>
    std::optional<Notice> Await(double seconds = 10) {
        for (const double deadline = Clock::Monotonic() + seconds; Clock::Monotonic() < deadline;) {
            for (Link::Packet& packet : _link.Receive()) {
                bytes += packet.bytes.size();
                _inbox.push_back(std::move(packet.bytes));
            }
            while (!_inbox.empty()) {
                const Bytes packet = std::move(_inbox.front());
                _inbox.pop_front();
                if (IsStatePacket(packet)) {
                    const auto states = ReadStates(packet);
                    for (const ViewState& state : states.value())
                        viewsTold.insert(state.viewId);
                    continue;
                }
                Notice notice = DecodeNotice(packet).value();
                if ((std::holds_alternative<Kinds>(notice) || ...))
                    return notice;
            }
            if (_link.Closed())
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return std::nullopt;
    }

    size_t bytes = 0;
    std::set<int> viewsTold; // of the states that came in

private:
    Link& _link;
    std::deque<Bytes> _inbox;
};

class OneAddress : public testing::Test {
protected:
    // Whether a friend of the master's gets into its room, or the reason it is refused.
    std::optional<RoomError> FriendRefused() {
        RawClient friendly(server.address, "friend", {}, {}, false);
        friendly.Send(Ask::JoinRoom{"friends"});
        Reader reader(*friendly.link);
        const auto answer = reader.Await<Tell::JoinedRoom, Tell::Refused>();
        if (!answer)
            ADD_FAILURE() << "the friend got no answer";
        else if (const auto* refused = std::get_if<Tell::Refused>(&*answer))
            return refused->error;
        return std::nullopt;
    }

    // The master's room of twelve, whose players' places are kept for three minutes.
    void OpenFriendsRoom() {
        master.Send(
            Ask::CreateRoom{"friends", {.settings = {.capacity = 12}, .playerTtlMs = 180'000}});
        ASSERT_TRUE(master.Await<Tell::JoinedRoom>());
    }

    // The places that the master hears given up, or kept, until `count` are.
    std::vector<bool> AwaitLeaving(size_t count) {
        std::vector<bool> kept;
        while (kept.size() < count)
            if (const auto left = master.Await<Tell::PlayerLeft>(30))
                kept.push_back(left->placeKept);
            else
                break;
        return kept;
    }

    ServerProcess server;
    RawClient master{server.address, "ann", {}, {}, false};
};

} // namespace

// A client that said goodbye with any reason but its own leaving kept its place, so one address
// held eleven places of a room of twelve and the master's friend was told the room was full.
TEST_F(OneAddress, PlayersWhoSayGoodbyeLeaveWhateverReasonTheyGive) {
    OpenFriendsRoom();
    const LossyRelay neighbour(server.address, {}, NEIGHBOUR);
    auto intruders =
        DeafClient::Many(11, neighbour.Entrance(), "intruder", Ask::JoinRoom{"friends"});
    ASSERT_EQ(intruders.size(), 11u);
    for (size_t i = 0; i < intruders.size(); ++i)
        intruders[i]->SayGoodbye(uint32_t(i % 10)); // every reason that there is, and Timeout first
    const auto kept = AwaitLeaving(11);
    EXPECT_EQ(kept, std::vector<bool>(11, false));
    EXPECT_EQ(FriendRefused(), std::nullopt);
}

// Places kept for players who fell silent are real, but one address holds no more of them and of
// open connections together than it may hold connections: the oldest kept place goes first.
TEST_F(OneAddress, HoldsNoMorePlacesKeptAndConnectionsThanItsShare) {
    OpenFriendsRoom();
    {
        LossyRelay line(server.address, {}, NEIGHBOUR);
        std::vector<std::unique_ptr<RawClient>> dropped;
        for (int i = 0; i < 11; ++i) {
            dropped.push_back(std::make_unique<RawClient>(
                line.Entrance(), fmt::format("dropped {}", i), LinkOptions{}, Bytes(), false));
            dropped.back()->Send(Ask::JoinRoom{"friends"});
        }
        for (auto& client : dropped)
            ASSERT_TRUE(client->Await<Tell::JoinedRoom>());
        line.SetCut(true);
        EXPECT_EQ(AwaitLeaving(11), std::vector<bool>(11, true));
    }
    EXPECT_EQ(FriendRefused(), RoomError::Full);

    const LossyRelay neighbour(server.address, {}, NEIGHBOUR);
    std::vector<std::unique_ptr<RawClient>> idle;
    for (size_t i = 0; i < Limits::CONNECTIONS_PER_ADDRESS; ++i)
        idle.push_back(std::make_unique<RawClient>(neighbour.Entrance(), fmt::format("idle {}", i),
                                                   LinkOptions{}, Bytes(), false));
    for (auto& client : idle)
        ASSERT_TRUE(client->Await<Tell::Welcome>());
    EXPECT_EQ(AwaitLeaving(11), std::vector<bool>(11, false));
    EXPECT_EQ(FriendRefused(), std::nullopt);
}

// An address's budget of work was forgotten with its last connection, so one that closed its
// connections and opened others searched as often as it liked.
TEST_F(OneAddress, GetsNoFreshBudgetByOpeningNewConnections) {
    const LossyRelay neighbour(server.address, {}, NEIGHBOUR);
    const double start = Clock::Monotonic();
    int served = 0, busy = 0, opened = 0;
    std::optional<DisconnectCause> refusedOpening;
    for (int round = 0; round < 30 && !refusedOpening; ++round) {
        std::vector<std::unique_ptr<RawClient>> clients;
        for (int i = 0; i < 4; ++i)
            clients.push_back(std::make_unique<RawClient>(neighbour.Entrance(),
                                                          fmt::format("searcher {}", i),
                                                          LinkOptions{}, Bytes(), false));
        for (auto& client : clients) {
            if (!client->Await<Tell::Welcome>(5)) {
                refusedOpening = client->link->Closed();
                break;
            }
            ++opened;
            Reader reader(*client->link);
            for (int search = 0; search < 100; ++search) {
                client->Send(Ask::JoinAnyRoom{});
                const auto answer = reader.Await<Tell::JoinedRoom, Tell::Refused>();
                ASSERT_TRUE(answer);
                if (const auto* refused = std::get_if<Tell::Refused>(&*answer)) {
                    EXPECT_EQ(refused->error, RoomError::Busy);
                    ++busy;
                    break;
                }
                ++served;
                client->Send(Ask::LeaveRoom{});
                ASSERT_TRUE(reader.Await<Tell::LeftRoom>())
                    << NameOf(client->link->Closed().value_or(DisconnectCause::ByClient));
            }
        }
    }
    const double seconds = Clock::Monotonic() - start;
    EXPECT_EQ(refusedOpening, DisconnectCause::ServerFull);
    EXPECT_LE(opened, int(Limits::CONNECTIONS_OPENED_BURST + seconds + 1));
    // A search through no rooms costs a message, and the room that it then opens some more.
    const double cost = 1 + Limits::MESSAGES_PER_ROOM_CREATED;
    EXPECT_LE(served,
              (Limits::ADDRESS_WORK_BURST + Limits::ADDRESS_WORK_PER_SECOND * seconds) / cost + 1);
    EXPECT_GT(busy, 0);

    // Honest players elsewhere are not held to it.
    RawClient honest(server.address, "honest");
    EXPECT_TRUE(honest.Await<Tell::JoinedRoom>());
}

// Free drive passes over a room that sent its player away, but by name: an address that opened
// each trap under a new name caught the same player every time.
TEST_F(OneAddress, CatchesAFreeDrivePlayerOnceWhateverNamesItsRoomsHave) {
    const Properties freeDrive{{"map", "City Night"}, {"gamMod", 3}, {"onlMod", 1}};
    Properties trap = freeDrive;
    trap.Set(std::string(LOADED_SCENE_KEY), "City Night");
    const LossyRelay neighbour(server.address, {}, NEIGHBOUR);
    RawClient hostile(neighbour.Entrance(), "hostile", {}, {}, false);
    RawClient& honest = master;

    std::vector<std::string> misledBy;
    for (int round = 0; round < 5; ++round) {
        hostile.Send(Ask::CreateRoom{
            fmt::format("trap {}", round),
            {.properties = trap, .listedKeys = {"map", "gamMod", "onlMod", "loadedScene"}}});
        ASSERT_TRUE(hostile.Await<Tell::JoinedRoom>());
        honest.Send(Ask::JoinAnyRoom{.wanted = freeDrive,
                                     .options = {.properties = freeDrive},
                                     .scene = "City Night",
                                     .passOver = misledBy});
        const auto joined = honest.Await<Tell::JoinedRoom>();
        ASSERT_TRUE(joined);
        // The trap sends it to the menu, and the game remembers it.
        if (joined->name.starts_with("trap"))
            misledBy.push_back(joined->name);
        honest.Send(Ask::LeaveRoom{});
        ASSERT_TRUE(honest.Await<Tell::LeftRoom>());
        // The trap closes, and the next one has a name never seen.
        hostile.Send(Ask::LeaveRoom{});
        ASSERT_TRUE(hostile.Await<Tell::LeftRoom>());
    }
    EXPECT_EQ(misledBy, std::vector<std::string>{"trap 0"});
}

// Entering a room was charged for its cache alone, though the newcomer is sent the room's
// properties and players, and the latest state of every view that anyone had named, a thousand
// of them, which the room kept whether or not such a view existed.
TEST_F(OneAddress, PaysForAllThatEnteringARoomSendsIt) {
    master.Send(Ask::CreateRoom{
        "big", {.properties = {{"course", std::string(Limits::PROPERTY_BYTES - 1024, 'c')}}}});
    ASSERT_TRUE(master.Await<Tell::JoinedRoom>());
    for (int viewId = 1; viewId < VIEWS_PER_ACTOR; ++viewId) {
        Bytes packet;
        AppendState(packet, {viewId, Bytes(1000, uint8_t(viewId))});
        master.link->Send(packet);
    }
    master.link->Flush();
    master.PingMs(); // the states have come in

    const LossyRelay neighbour(server.address, {}, NEIGHBOUR);
    RawClient joiner(neighbour.Entrance(), "joiner", {}, {}, false);
    Reader reader(*joiner.link);
    const double start = Clock::Monotonic();
    int entered = 0, busy = 0;
    while (busy == 0 && entered < 400 && Clock::Monotonic() - start < 10) {
        joiner.Send(Ask::JoinRoom{"big"});
        const auto answer = reader.Await<Tell::JoinedRoom, Tell::Refused>();
        ASSERT_TRUE(answer);
        if (const auto* refused = std::get_if<Tell::Refused>(&*answer)) {
            EXPECT_EQ(refused->error, RoomError::Busy);
            ++busy;
            break;
        }
        joiner.Send(Ask::LeaveRoom{});
        ASSERT_TRUE(reader.Await<Tell::LeftRoom>());
        if (++entered == 1) {
            EXPECT_LE(reader.viewsTold.size(), Limits::SCENE_VIEWS_KEPT);
        }
    }
    const double seconds = Clock::Monotonic() - start;
    EXPECT_GT(entered, 0);
    EXPECT_EQ(busy, 1) << entered << " entries, " << reader.bytes << " bytes";
    const double affordable = Limits::MESSAGE_BURST + Limits::MESSAGES_PER_SECOND * seconds;
    EXPECT_LE(double(reader.bytes), affordable * Limits::BYTES_SENT_PER_MESSAGE * 1.25);
    EXPECT_TRUE(joiner.link->Closed() == std::nullopt);
}
