/*
 * Drives a Hub without any sockets: the fixture is its Outbox, so requests are encoded and handed
 * to Receive, and what the hub sends or closes lands in two maps that the tests read back. Time
 * moves only through Pass, so a lifetime, a budget or a batch runs exactly as far as a test lets
 * it. The tests start from the same room of two players and decode notices from the raw packets.
 * Inboxes keep growing, so a test clears them where older notices could pass for new ones.
 */
#include "Net/Rooms/Hub.h"

#include "Core/Log.h"
#include "Core/PlayerSecret.h"
#include "Net/SpecialUsers.h"
#include "Support/LogCapture.h"

#include <gtest/gtest.h>

using namespace Net;

namespace {

// Ann is the master of "room" and Bob its second player, with a car. Actor numbers are the
// connections' ids as long as they join in order.
class Rooms : public testing::Test, protected Outbox {
protected:
    static constexpr ConnectionId ANN = 1, BOB = 2, CAT = 3, DAN = 4;
    // The id has to come from the range of its owner's actor number, here 2; a spawn from another
    // actor's range costs the sender its connection.
    static constexpr int CAR = 2001;

    Rooms() {
        Log::SetPrintedLevel(Log::Level::Warning);
        Connect(ANN, "ann");
        // Dropped players keep their place for 180 seconds, which is why tests pass 179 to stay
        // within it and 2 more to exceed it. Only the key "map" is shown in the lobby.
        From(ANN, Ask::CreateRoom{"room", {.playerTtlMs = 180'000, .listedKeys = {"map"}}});
        Join(BOB, "bob");
        From(BOB, Ask::Spawn{CAR, "Car"});
        // Drops the notices of the set-up, so that an empty map means that the test itself caused
        // no message.
        inboxes.clear();
    }

    // The secret is the same by default, so connecting again under a name also holds the secret of
    // the connection before it. Another value claims the name without it.
    void Connect(ConnectionId id, std::string user, uint8_t secret = 1) {
        hub.Open(id, "test");
        From(id, Ask::Hello{user, Bytes(16, secret), user});
    }
    void Join(ConnectionId id, std::string user) {
        Connect(id, std::move(user));
        From(id, Ask::JoinRoom{"room"});
    }
    // Goes through the wire format, so each request also exercises the encoder and the hub's
    // decoder.
    void From(ConnectionId id, Request request) { hub.Receive(id, EncodeRequest(request)); }
    // The hub gets the absolute time, added up here, and does its timed work only in this call.
    // Without it, no budget refills and no lifetime ends.
    void Pass(double seconds) { hub.Update(now += seconds); }

    void SendState(ConnectionId id, int viewId) {
        Bytes packet;
        AppendState(packet, {viewId, Bytes{1}});
        hub.Receive(id, packet);
    }

    template <class T>
    std::vector<T> Told(ConnectionId id) {
        // Packets that decode to nothing or to another kind of notice are skipped, state packets
        // among them. Looking up an inbox creates it, so a check that the whole map is empty has
        // to come before any call of this.
        std::vector<T> found;
        for (const Bytes& packet : inboxes[id])
            if (const auto notice = DecodeNotice(packet);
                notice && std::holds_alternative<T>(*notice))
                found.push_back(std::get<T>(*notice));
        return found;
    }
    template <class T>
    T Last(ConnectionId id) {
        const std::vector<T> all = Told<T>(id);
        // With no such notice the index wraps around to the largest number, and at() throws, which
        // fails the test instead of reading past the end.
        return all.at(all.size() - 1);
    }

    void Send(ConnectionId to, ByteSpan packet, Delivery, ConnectionId) override {
        // The bytes are copied because a span does not own what it points to. Delivery and the
        // last argument play no part in these tests.
        inboxes[to].emplace_back(packet.begin(), packet.end());
    }
    // Only recorded: the hub gets no Closed call in return, so a test can go on sending on a
    // connection that the hub has given up.
    void Close(ConnectionId id, DisconnectCause cause) override { closed[id] = cause; }

    double now = 0;
    std::map<ConnectionId, std::vector<Bytes>> inboxes;
    std::map<ConnectionId, DisconnectCause> closed;
    const Bytes serverKey = Bytes(32, 5);
    // Declared after the key it is built with, and after the maps, which therefore outlive it.
    Hub hub{*this, Hub::Kind::Server, nullptr, serverKey};
};

} // namespace

TEST_F(Rooms, RefuseWithTheReason) {
    const auto refusal = [&](ConnectionId id, Request request) {
        // Cleared first, so that the refusal read below can only answer this request.
        inboxes.clear();
        From(id, std::move(request));
        return Last<Tell::Refused>(id).error;
    };
    Connect(CAT, "cat");
    Connect(DAN, "bob");
    EXPECT_EQ(refusal(CAT, Ask::CreateRoom{"room"}), RoomError::NameTaken);
    // The bare numbers here and at the end pin the values of the error codes themselves, which a
    // comparison of enumerators would not.
    EXPECT_EQ(int(refusal(CAT, Ask::JoinRoom{"other"})), 32758);
    EXPECT_EQ(refusal(CAT, Ask::JoinRoom{"room", true}), RoomError::NoPlaceKept);
    EXPECT_EQ(refusal(DAN, Ask::JoinRoom{"room"}), RoomError::AlreadyJoined);
    From(ANN, Ask::SetRoomSettings{{.open = false}});
    EXPECT_EQ(refusal(CAT, Ask::JoinRoom{"room"}), RoomError::Closed);
    From(ANN, Ask::SetRoomSettings{{.capacity = 2}});
    hub.Closed(BOB, DisconnectCause::Timeout);
    // Bob is gone, but his kept place still counts: with Ann that makes two of two. Asking for
    // that place under his name without the flag to rejoin gets an error of its own.
    EXPECT_EQ(refusal(CAT, Ask::JoinRoom{"room"}), RoomError::Full);
    EXPECT_EQ(int(refusal(DAN, Ask::JoinRoom{"room"})), 32749);
}

TEST_F(Rooms, GiveADroppedPlayersPlaceBackOnlyForTheSecret) {
    From(BOB, Ask::SetPlayerProperties{2, {{"PC", 4}}});
    hub.Closed(BOB, DisconnectCause::Timeout);
    EXPECT_TRUE(Last<Tell::PlayerLeft>(ANN).placeKept);

    Connect(CAT, "bob", 2);
    From(CAT, Ask::JoinRoom{"room", true});
    // The right name with the wrong secret gets the same answer as if no place were kept.
    EXPECT_EQ(Last<Tell::Refused>(CAT).error, RoomError::NoPlaceKept);

    Pass(179);
    Connect(DAN, "bob");
    From(DAN, Ask::JoinRoom{"room", true});
    const auto joined = Last<Tell::JoinedRoom>(DAN);
    EXPECT_EQ(joined.actor, 2);
    // The returning player learns its last view id, so that it can go on numbering after it, and
    // gets back its actor number, its properties and its car.
    EXPECT_EQ(joined.lastViewId, CAR);
    EXPECT_TRUE(joined.players.at(1).rejoined);
    EXPECT_EQ(joined.players.at(1).properties.Get("PC", 0), 4);
    EXPECT_EQ(Last<Tell::Spawned>(DAN).owner, 2);

    // Once more, before the server has noticed that this connection is dead too.
    Connect(5, "bob");
    From(5, Ask::JoinRoom{"room", true});
    EXPECT_EQ(Last<Tell::JoinedRoom>(5).actor, 2);
    // The newcomer holds the same secret, so it takes the place at once, and the older connection
    // is closed in its favour.
    EXPECT_EQ(closed.at(DAN), DisconnectCause::Replaced);
}

TEST_F(Rooms, RemoveAPlayerAndItsCarWhenItsTimeRunsOut) {
    hub.Closed(BOB, DisconnectCause::Timeout);
    Pass(179);
    EXPECT_TRUE(Told<Tell::Despawned>(ANN).empty());
    // 181 seconds in all, one past the time to live: now the car goes, and a second notice tells
    // that the place is gone too.
    Pass(2);
    EXPECT_EQ(Last<Tell::Despawned>(ANN).viewId, CAR);
    EXPECT_FALSE(Last<Tell::PlayerLeft>(ANN).placeKept);
}

TEST_F(Rooms, HandTheMasterOverAndCloseWithTheLastActivePlayer) {
    Join(CAT, "cat");
    hub.Closed(BOB, DisconnectCause::Timeout);
    From(ANN, Ask::LeaveRoom{});
    // Actor 2 comes first by number but has dropped out, so the role skips him and goes to Cat.
    EXPECT_EQ(Last<Tell::PlayerLeft>(CAT).master, 3);
    hub.Closed(CAT, DisconnectCause::ByClient);
    From(ANN, Ask::JoinRoom{"room"});
    // Bob's place had time left, but a room without any active player does not wait for him.
    EXPECT_EQ(Last<Tell::Refused>(ANN).error, RoomError::NoSuchRoom);
}

// Requests beyond the sender's rights are dropped in silence. They do not cost the connection,
// unlike malformed or excessive traffic.
TEST_F(Rooms, IgnoreWhatIsNotTheSendersToDo) {
    From(BOB, Ask::SetRoomSettings{{.open = false}});
    From(BOB, Ask::SetRoomProperties{{{"loadedScene", "Lobby"}}});
    From(BOB, Ask::SetPlayerProperties{1, {{"rdy", true}}});
    From(ANN, Ask::SetPlayerProperties{2, {{"PF", 5.0}, {"PC", 9}}});
    From(BOB, Ask::Event{.code = 5, .caching = Caching::InRoom});
    From(ANN, Ask::ChangeOwner{CAR, 1});
    SendState(ANN, CAR);
    SendState(BOB, 1);
    // States go out in batches, so time must pass before silence proves that the two above were
    // dropped.
    Pass(1);
    EXPECT_TRUE(inboxes.empty());
    From(ANN, Ask::Despawn{CAR});
    EXPECT_TRUE(inboxes[BOB].empty());
    EXPECT_TRUE(closed.empty());

    // Of another's record, the master sets the place, and nothing else.
    From(ANN, Ask::SetPlayerProperties{2, {{"PP", 1}, {"PT", 0.0}}});
    EXPECT_EQ(Last<Tell::PlayerPropertiesSet>(BOB).update, (Properties{{"PP", 1}}));
    // The car still takes calls, so the master's attempt to despawn it has failed. Anyone in the
    // room may call; the origin tells receivers whether the caller controls the object or is the
    // master.
    From(ANN, Ask::Call{CAR, "Horn"});
    EXPECT_FALSE(Last<Tell::Call>(BOB).origin.fromController);
    From(BOB, Ask::Call{CAR, "Horn"});
    EXPECT_TRUE(Last<Tell::Call>(ANN).origin.fromController);
    EXPECT_FALSE(Last<Tell::Call>(ANN).origin.fromMaster);
}

TEST_F(Rooms, PassObjectsOnAsTheirOwnershipSays) {
    const std::string drone(DRONE_TEMPLATE);
    From(BOB, Ask::Spawn{.viewId = 2002, .key = drone, .ownership = Ownership::Takeover});
    From(BOB, Ask::Spawn{.viewId = 2003, .key = drone, .ownership = Ownership::Request});
    // The same request has two outcomes: an object open to takeover changes hands at once, while
    // for the other the owner is merely told that somebody wants it.
    From(ANN, Ask::ChangeOwner{2002, 1});
    From(ANN, Ask::ChangeOwner{2003, 1});
    EXPECT_EQ(Last<Tell::OwnerChanged>(BOB).viewId, 2002);
    EXPECT_EQ(Last<Tell::OwnershipWanted>(BOB).viewId, 2003);
    From(BOB, Ask::Spawn{.viewId = 2004, .key = drone, .ownership = Ownership::Request});
    inboxes.clear();
    From(BOB, Ask::ChangeOwner{2004, 1}); // ANN never asked for it
    EXPECT_TRUE(Told<Tell::OwnerChanged>(ANN).empty());
    // This one Ann did ask for, so the owner's consent completes the change.
    From(BOB, Ask::ChangeOwner{2003, 1});
    EXPECT_EQ(Last<Tell::OwnerChanged>(ANN).viewId, 2003);
    From(BOB, Ask::LeaveRoom{});
    // Leaving removes only what Bob still owns; 2002 and 2003 are Ann's by now and stay.
    EXPECT_EQ(Told<Tell::Despawned>(ANN).size(), 2u); // BOB's car and 2004
}

TEST_F(Rooms, TellALateJoinerWhatStillHolds) {
    const Bytes map(1 << 20, 7);
    // Of these three events only the first may outlast the sender: the second is tied to her stay,
    // and the third is not cached at all.
    From(ANN, Ask::Event{.code = 5, .content = map, .caching = Caching::InRoom});
    From(ANN, Ask::Event{.code = 6, .caching = Caching::WhileSenderStays});
    From(ANN, Ask::Event{.code = 7});
    From(ANN, Ask::LeaveRoom{});
    From(BOB, Ask::Spawn{2002, "Drone"});
    for (const auto& [viewId, paint] : {std::pair{CAR, "red"}, {CAR, "blue"}, {2002, "green"}})
        From(BOB,
             Ask::Call{.viewId = viewId, .name = "Paint", .arguments = {paint}, .buffered = true});
    From(BOB, Ask::Despawn{2002});

    Join(CAT, "cat");
    // Exactly the welcome, the room, the car, one call and one event. So the later paint has
    // replaced the earlier one, and the despawned object took its buffered call with it.
    ASSERT_EQ(inboxes[CAT].size(), 5u);
    EXPECT_EQ(Last<Tell::Spawned>(CAT).object.viewId, CAR);
    EXPECT_TRUE(Last<Tell::Call>(CAT).arguments == Array{"blue"});
    const auto event = Last<Tell::Event>(CAT);
    // The origin is kept as it was when the event was sent, although Ann has since left.
    EXPECT_TRUE(event.content == map && event.origin.cached && event.origin.fromMaster);
}

// A car that stands still sends nothing, so whoever comes in is told where it last was: its
// owner, back after its game was killed, above all.
TEST_F(Rooms, TellWhoeverComesInTheLatestStateOfEachObject) {
    // Goes through every packet and keeps the last state found. Packets that hold no states count
    // as empty lists, and the payload is copied out of the packet.
    const auto stateOfCar = [&](ConnectionId id) {
        std::optional<Bytes> found;
        for (const Bytes& packet : inboxes[id])
            for (const ViewState& state : ReadStates(packet).value_or(std::vector<ViewState>()))
                if (state.viewId == CAR)
                    found = Bytes(state.payload.begin(), state.payload.end());
        return found;
    };
    // No time passes after these two, so the latest state must be remembered on arrival and not
    // when a batch goes out.
    for (const uint8_t where : {1, 2}) {
        Bytes packet;
        AppendState(packet, {CAR, Bytes{where}});
        hub.Receive(BOB, packet);
    }
    Join(CAT, "cat");
    EXPECT_EQ(stateOfCar(CAT), Bytes{2});

    hub.Closed(BOB, DisconnectCause::Timeout);
    Connect(DAN, "bob");
    From(DAN, Ask::JoinRoom{"room", true});
    EXPECT_EQ(stateOfCar(DAN), Bytes{2});

    // With the object its remembered state must go as well, or a newcomer would hear of a car that
    // does not exist.
    From(DAN, Ask::Despawn{CAR});
    Join(5, "eve");
    EXPECT_FALSE(stateOfCar(5));
}

TEST_F(Rooms, DeliverEventsToTheirReceiversOnly) {
    Join(CAT, "cat");
    const std::pair<Receivers, std::vector<size_t>> cases[] = {{Receivers::Others, {1, 0, 1}},
                                                               {Receivers::All, {1, 1, 1}},
                                                               {Receivers::Master, {1, 0, 0}},
                                                               {Receivers::Listed, {0, 0, 1}}};
    for (const auto& [receivers, expected] : cases) {
        inboxes.clear();
        // The list matters only for the last case. There Cat, actor 3, is named twice but gets one
        // copy, and actor 9, who is not in the room, is passed over.
        From(BOB, Ask::Event{.receivers = receivers, .actors = {3, 3, 9}});
        EXPECT_EQ((std::vector{inboxes[ANN].size(), inboxes[BOB].size(), inboxes[CAT].size()}),
                  expected);
    }
}

TEST_F(Rooms, BatchStatesButNeverLetACallOvertakeThem) {
    Join(CAT, "cat");
    From(CAT, Ask::Spawn{3001, "Car"});
    inboxes.clear();
    SendState(BOB, CAR);
    SendState(CAT, 3001);
    Pass(0.03);
    ASSERT_EQ(inboxes[ANN].size(), 1u);
    // The states of two senders arrive as one packet.
    EXPECT_EQ(ReadStates(inboxes[ANN][0])->size(), 2u);

    inboxes.clear();
    SendState(BOB, CAR);
    From(BOB, Ask::Call{CAR, "Teleport"});
    // No time has passed since the state, so the call itself must push the waiting states out
    // first. Otherwise a teleport could be followed by an older position.
    EXPECT_TRUE(IsStatePacket(inboxes[ANN].at(0)));
}

TEST_F(Rooms, AreListedWithTheirListedPropertiesWhileVisible) {
    From(ANN, Ask::SetRoomProperties{{{"map", "City"}, {"GenSeed", 5}}});
    Connect(CAT, "cat");
    From(CAT, Ask::JoinLobby{});
    const RoomInfo info = Last<Tell::RoomList>(CAT).changed.at(0);
    EXPECT_EQ(info.playerCount, 2);
    // The other property stays in the room, as its key is not among the listed ones.
    EXPECT_TRUE((info.properties == Properties{{"map", "City"}}));

    From(ANN, Ask::SetRoomSettings{{.visible = false}});
    Pass(1);
    // Hiding a room reaches the lobby as a removal, though the room itself lives on.
    EXPECT_TRUE(Last<Tell::RoomList>(CAT).changed.at(0).removed);
}

TEST_F(Rooms, MatchRandomJoinersByTheirProperties) {
    const Properties city{{"map", "City"}};
    for (const ConnectionId id : {CAT, DAN}) {
        Connect(id, std::to_string(id));
        From(id, Ask::JoinAnyRoom{city, {.properties = city, .listedKeys = {"map"}}});
    }
    // The room of the fixture has no "map" property, so the first joiner finds no match and gets a
    // new room; the second matches that one.
    EXPECT_TRUE(Last<Tell::JoinedRoom>(CAT).created);
    EXPECT_EQ(Last<Tell::JoinedRoom>(DAN).name, Last<Tell::JoinedRoom>(CAT).name);
}

TEST_F(Rooms, CannotBeFilledUpToShutTheMasterOut) {
    for (int i = 0; i < 200; ++i)
        From(BOB, Ask::SetRoomProperties{{{std::to_string(i), i}}});
    From(ANN, Ask::SetRoomProperties{{{"loadedScene", "Lobby"}}});
    // The sender hears of its own changes, so this counts what was accepted: Bob's keys up to the
    // limit, then the master's, which is let in beyond it.
    EXPECT_EQ(Told<Tell::RoomPropertiesSet>(BOB).size(), Limits::PROPERTIES + 1);
}

// Each offence is committed by a fresh member, which must be the only one closed and must lose its
// place at once. Ann and Bob stay connected throughout, in the same room.
TEST_F(Rooms, CostAnOffenderItsConnectionAndNobodyElseTheirs) {
    using Offence = std::function<void(ConnectionId, int firstView)>;
    const auto repeat = [](int times, auto action) {
        // No time passes between the rounds, so budgets do not refill. Rounds may go on after the
        // hub has closed the connection.
        for (int i = 0; i < times; ++i)
            action(i);
    };
    // clang-format off
    const std::map<std::string, Offence> offences{
        {"garbage", [&](auto id, int) { hub.Receive(id, Bytes{200, 1, 2}); }},
        {"empty", [&](auto id, int) { hub.Receive(id, Bytes{}); }},
        {"broken states", [&](auto id, int) { hub.Receive(id, Bytes{0, 1, 50}); }},
        {"second hello", [&](auto id, int) { From(id, Ask::Hello{"x", Bytes(16)}); }},
        {"second room", [&](auto id, int) { From(id, Ask::CreateRoom{"second"}); }},
        {"out of the room", [&](auto id, int) { repeat(2, [&](int) { From(id, Ask::LeaveRoom{}); }); }},
        {"oversized", [&](auto id, int) { From(id, Ask::Event{1, Bytes(Limits::MESSAGE_BYTES)}); }},
        {"long name", [&](auto id, int) { From(id, Ask::Rename{std::string(999, 'x')}); }},
        {"large property", [&](auto id, int) { From(id, Ask::SetRoomProperties{{{"a", Bytes(99999)}}}); }},
        {"another's view id", [&](auto id, int) { From(id, Ask::Spawn{2002, "Car"}); }},
        {"no pose", [&](auto id, int view) { From(id, Ask::Spawn{view, "Car", Vec3(NAN)}); }},
        {"huge position", [&](auto id, int view) { From(id, Ask::Spawn{view, "Car", Vec3(1e30f)}); }},
        {"huge rotation", [&](auto id, int view) { From(id, Ask::Spawn{view, "Car", {}, Quat(1e30f, 0, 0, 0)}); }},
        {"objects", [&](auto id, int view) { repeat(40, [&](int i) { From(id, Ask::Spawn{view + i, std::string(DRONE_TEMPLATE)}); }); }},
        {"cache", [&](auto id, int) { repeat(200, [&](int) { From(id, Ask::Event{.caching = Caching::WhileSenderStays}); }); }},
        {"messages", [&](auto id, int) { repeat(2000, [&](int) { From(id, Ask::Time{}); }); }},
        {"bytes", [&](auto id, int) { repeat(7, [&](int) { From(id, Ask::Event{1, Bytes(1 << 20)}); }); }},
    };
    // clang-format on
    ConnectionId id = CAT;
    for (const auto& [name, offend] : offences) {
        Join(id, name);
        // Actor numbers are not handed out again, so the first view id is worked out from the
        // number this member got. Offences about poses or counts need a valid id, or they would
        // fail for the wrong reason.
        offend(id, Last<Tell::JoinedRoom>(id).actor * VIEWS_PER_ACTOR + 1);
        EXPECT_TRUE(closed == (std::map{std::pair{id, DisconnectCause::BadTraffic}})) << name;
        EXPECT_FALSE(Last<Tell::PlayerLeft>(ANN).placeKept) << name;
        // Left in place, this entry would break the exact comparison in the next round.
        closed.clear();
        inboxes.clear();
        ++id;
    }

    hub.Open(id, "silent");
    hub.Open(id + 1, "rude");
    From(id + 1, Ask::JoinLobby{});
    // Neither of the two ever says hello: one stays silent, the other starts with another request.
    Pass(6);
    EXPECT_EQ(closed.size(), 2u);
}

TEST_F(Rooms, LeaveWhatDefinesTheRaceToTheMaster) {
    From(BOB, Ask::SetRoomProperties{{{"GenSeed", 5}, {"prpCnt", 40}, {"note", 1}}});
    // A message is filtered key by key: the two keys of the master are taken out, and the harmless
    // one still gets through.
    EXPECT_TRUE((Last<Tell::RoomPropertiesSet>(ANN).update == Properties{{"note", 1}}));
    for (const std::string_view key : MASTERS_KEYS) {
        inboxes.clear();
        // Each key is tried by both players, so a key that nobody could set would fail here too.
        From(BOB, Ask::SetRoomProperties{{{key, 1}}});
        EXPECT_TRUE(Told<Tell::RoomPropertiesSet>(ANN).empty()) << key;
        From(ANN, Ask::SetRoomProperties{{{key, 2}}});
        EXPECT_EQ(Last<Tell::RoomPropertiesSet>(BOB).update.Get(key, 0), 2) << key;
    }
    From(BOB, Ask::SetRoomSettings{{.capacity = 1}});
    Join(CAT, "cat");
    // Had Bob's capacity of 1 been accepted, the room would be full and Cat refused.
    EXPECT_EQ(Last<Tell::JoinedRoom>(CAT).actor, 3);
}

// One client filled the log: a guest's refused keys wrote a line for each key of each message, and
// an address a line for each connection that it opened and closed.
TEST_F(Rooms, LogWhatOneClientDoesAgainAndAgainOnlyNowAndThen) {
    const LogCapture log;
    for (int i = 0; i < 100; ++i)
        From(BOB, Ask::SetRoomProperties{{{"GenSeed", i}, {"prpCnt", i}}});
    // One line for a hundred messages with two refused keys each.
    EXPECT_EQ(log.Count("may not set"), 1);
    Pass(61);
    From(BOB, Ask::SetRoomProperties{{{"GenSeed", 1}}});
    // After a minute the next line is written and accounts for the silence: 100 messages less the
    // one logged leaves 99. The count is of messages, not of keys.
    EXPECT_EQ(log.Count("may not set \"GenSeed\" (99 more like it left out)"), 1);

    for (ConnectionId id = 10; id < 50; ++id) {
        hub.Open(id, "198.51.100.7:4000", "198.51.100.7");
        hub.Closed(id, DisconnectCause::ByClient);
    }
    // Forty connections from one address come and go, but the log mentions it only twenty times.
    EXPECT_EQ(log.Count("from 198.51.100.7"), 20);

    // Rooms that cache as much as they may, until all of them together may keep no more.
    const Bytes half(Limits::ROOM_CACHE_BYTES / 2 - 1024, 7);
    // Two events stay 2048 bytes below what one room may cache, so it is the limit for all rooms
    // that gets in the way. Eight rooms more than that limit holds make sure of it.
    const size_t rooms = Limits::ALL_CACHES_BYTES / Limits::ROOM_CACHE_BYTES + 8;
    for (ConnectionId id = 100; id < 100 + rooms; ++id) {
        Connect(id, fmt::format("host {}", id));
        From(id, Ask::CreateRoom{fmt::format("full {}", id)});
        for (int i = 0; i < 2; ++i)
            From(id, Ask::Event{.code = 1, .content = half, .caching = Caching::InRoom});
    }
    // Running into the shared limit is not held against the sender: the connection stays, and one
    // line covers the refusals.
    EXPECT_TRUE(closed.empty());
    EXPECT_EQ(log.Count("no memory left"), 1);
}

TEST_F(Rooms, LetEachMemberHaveTwoCarsAndItsDrone) {
    From(BOB, Ask::Spawn{2002, "Lobby car"});
    From(BOB, Ask::Spawn{2003, std::string(DRONE_TEMPLATE)});
    From(BOB, Ask::Spawn{2004, "Car"});
    // The first car, the second and the drone fill Bob's share. The fourth object is never shown
    // to Ann, and Bob gets a despawn for it, so that his own copy goes too.
    EXPECT_EQ(Told<Tell::Spawned>(ANN).size(), 2u);
    EXPECT_EQ(Last<Tell::Despawned>(BOB).viewId, 2004);
    // A car gone makes way for another, as at a checkpoint that changes the car.
    From(BOB, Ask::Despawn{CAR});
    From(BOB, Ask::Spawn{2005, "Other car"});
    EXPECT_EQ(Last<Tell::Spawned>(ANN).object.viewId, 2005);
    EXPECT_TRUE(closed.empty());
}

TEST_F(Rooms, HoldNoPlaceForARoomThatOnlyItsCreatorWasIn) {
    Connect(CAT, "cat");
    for (int i = 0; i < 30; ++i) {
        From(CAT, Ask::CreateRoom{fmt::format("lonely {}", i), {.emptyRoomTtlMs = 60'000}});
        // Nobody else was ever in the room, so it closes with this request despite its time to
        // live of 60 seconds.
        From(CAT, Ask::LeaveRoom{});
    }
    inboxes.clear();
    From(CAT, Ask::JoinRoom{"lonely 5"});
    EXPECT_EQ(Last<Tell::Refused>(CAT).error, RoomError::NoSuchRoom);
    // One that somebody else has been in stays for its time, and counts for its creator.
    From(CAT, Ask::CreateRoom{"shared", {.emptyRoomTtlMs = 60'000}});
    Connect(DAN, "dan");
    From(DAN, Ask::JoinRoom{"shared"});
    From(DAN, Ask::LeaveRoom{});
    From(CAT, Ask::LeaveRoom{});
    // The room is empty at this point and is held open only by its time to live.
    From(DAN, Ask::JoinRoom{"shared"});
    EXPECT_EQ(Last<Tell::JoinedRoom>(DAN).name, "shared");
}

TEST_F(Rooms, LetAConnectionAndAnAddressOpenOnlyAFewRooms) {
    // Each room gets a second player, so that it outlives its creator.
    ConnectionId next = 10;
    // Returns the error of the refusal, or NoSuchRoom to stand for success. The guest stays behind
    // and each comes from an address of its own, so the room counts for its creator alone.
    const auto open = [&](ConnectionId creator, const std::string& name) {
        inboxes.erase(creator);
        From(creator, Ask::CreateRoom{name, {.emptyRoomTtlMs = 60'000}});
        if (Told<Tell::JoinedRoom>(creator).empty())
            return Last<Tell::Refused>(creator).error;
        hub.Open(++next, "guest", fmt::format("guest {}", next));
        From(next, Ask::Hello{"guest", Bytes(16), "guest"});
        From(next, Ask::JoinRoom{name});
        From(creator, Ask::LeaveRoom{});
        return RoomError::NoSuchRoom;
    };
    hub.Open(CAT, "cat", "address");
    From(CAT, Ask::Hello{"cat", Bytes(16), "cat"});
    for (size_t i = 0; i < Limits::ROOMS_PER_CONNECTION; ++i)
        ASSERT_EQ(open(CAT, fmt::format("cat {}", i)), RoomError::NoSuchRoom);
    EXPECT_EQ(open(CAT, "cat again"), RoomError::TooManyOfYours);

    for (ConnectionId id = 100; id < 120; ++id) {
        hub.Open(id, "same", "address");
        From(id, Ask::Hello{"x", Bytes(16), "x"});
        const RoomError error = open(id, fmt::format("{}", id));
        // The rooms of Cat share this address and count towards its limit, so only the difference
        // is left for the newcomers, each of whom opens one.
        EXPECT_EQ(error, id < 100 + Limits::ROOMS_PER_ADDRESS - Limits::ROOMS_PER_CONNECTION
                             ? RoomError::NoSuchRoom
                             : RoomError::TooManyOfYours)
            << id;
    }
    Connect(DAN, "elsewhere");
    EXPECT_EQ(open(DAN, "elsewhere"), RoomError::NoSuchRoom);

    // Once its rooms have closed, the address may open others.
    for (ConnectionId guest = 11; guest <= next; ++guest)
        hub.Closed(guest, DisconnectCause::ByClient);
    Pass(61);
    hub.Open(200, "same", "address");
    From(200, Ask::Hello{"x", Bytes(16), "x"});
    EXPECT_EQ(open(200, "at last"), RoomError::NoSuchRoom);
}

TEST_F(Rooms, MatchRandomJoinersToRoomsThatHaveNamedTheirScene) {
    const Properties city{{"map", "City"}};
    const RoomOptions options{.properties = city, .listedKeys = {"map"}};
    const auto joinAny = [&](ConnectionId id) {
        Connect(id, std::to_string(id));
        From(id, Ask::JoinAnyRoom{city, options});
        return Last<Tell::JoinedRoom>(id);
    };
    const std::string silent = joinAny(10).name;
    EXPECT_EQ(joinAny(11).name, silent); // it still has time to name its scene
    Pass(Limits::SCENE_NAMING_SECONDS + 1);
    const Tell::JoinedRoom fresh = joinAny(12);
    // The first room has used up its time to name a scene, so it no longer counts as a match and a
    // new one is made.
    EXPECT_TRUE(fresh.created);
    From(12, Ask::SetRoomProperties{{{"loadedScene", "City Night"}}});
    // The fuller room never named its scene, and its players would wait for nothing.
    EXPECT_EQ(joinAny(13).name, fresh.name);
}

TEST_F(Rooms, CountASearchThroughManyRoomsAsMuchWork) {
    // Each host has its own address, so the limit on rooms per address stays out of the way. None
    // sets "map", so a search has to go through all the rooms in vain.
    for (ConnectionId id = 10; id < 410; ++id) {
        hub.Open(id, "host", fmt::format("host {}", id));
        From(id, Ask::Hello{"x", Bytes(16), "x"});
        From(id, Ask::CreateRoom{fmt::format("{}", id), {.listedKeys = {"map"}}});
    }
    Connect(CAT, "cat");
    int searches = 0;
    // The upper bound ends the loop if no refusal ever comes.
    while (Told<Tell::Refused>(CAT).empty() && searches < 10'000) {
        From(CAT, Ask::JoinAnyRoom{{{"map", "nowhere"}}, {}});
        // After a refusal Cat is in no room, and leaving then would count as an offence and close
        // the connection.
        if (Told<Tell::Refused>(CAT).empty())
            From(CAT, Ask::LeaveRoom{});
        ++searches;
    }
    // With 401 rooms, a search costs 21 messages, and the room it creates for nothing 20 more.
    EXPECT_LT(searches, Limits::MESSAGE_BURST / 30);
    // One round costs about forty messages, which lies between the 30 and 60 of these bounds.
    EXPECT_GT(searches, Limits::MESSAGE_BURST / 60);
    // Past its budget a search is refused at once, and the player may try again later.
    EXPECT_EQ(Last<Tell::Refused>(CAT).error, RoomError::Busy);
    EXPECT_FALSE(closed.contains(CAT));
    Pass(Limits::MESSAGE_BURST / Limits::MESSAGES_PER_SECOND);
    From(CAT, Ask::JoinAnyRoom{{{"map", "nowhere"}}, {}});
    // The last counted search was refused and joined nothing; the one after the pause makes up for
    // it, so the numbers match.
    EXPECT_EQ(Told<Tell::JoinedRoom>(CAT).size(), size_t(searches));
}

TEST_F(Rooms, TellTheLobbyOfChangesNoFasterThanItsBudget) {
    for (ConnectionId id = 10; id < 60; ++id) {
        Connect(id, "x");
        From(id, Ask::CreateRoom{fmt::format("room {}", id), {.listedKeys = {"map"}}});
    }
    Connect(CAT, "reader");
    From(CAT, Ask::JoinLobby{});
    Pass(1);
    inboxes.clear();
    const Bytes padding(300, 1);
    // Forty steps of a quarter second make ten seconds. Fifty rooms with 300 bytes of padding
    // would come to 600,000 bytes if every change were passed on.
    for (int tick = 0; tick < 40; ++tick) {
        for (ConnectionId id = 10; id < 60; ++id)
            From(id, Ask::SetRoomProperties{{{"map", Array{tick, padding}}}});
        Pass(0.25);
    }
    size_t bytes = 0;
    for (const Bytes& packet : inboxes[CAT])
        bytes += packet.size();

    // The burst plus ten seconds of refill, with one second to spare. The lower bound shows that
    // sending goes on after the burst is spent.
    EXPECT_LT(bytes, Limits::LOBBY_BYTE_BURST + 11 * Limits::LOBBY_BYTES_PER_SECOND);
    EXPECT_GT(bytes, Limits::LOBBY_BYTE_BURST);

    // Once the changes stop, every room comes through as it is now.
    Pass(20);
    std::map<std::string, int> last;
    // Later lists overwrite earlier ones, so what remains is the lobby's final view. It must show
    // 39, the last tick, for every room: changes may be skipped on the way, but not the newest.
    for (const Tell::RoomList& list : Told<Tell::RoomList>(CAT))
        for (const RoomInfo& info : list.changed)
            last[info.name] = info.properties["map"][0].As<int>().value_or(-1);
    EXPECT_EQ(last.size(), 50u);
    EXPECT_TRUE(
        std::all_of(last.begin(), last.end(), [](auto& room) { return room.second == 39; }));
}

TEST_F(Rooms, CloseConnectionsThatOnlyHoldAPlace) {
    Connect(CAT, "idle");
    Connect(DAN, "browsing");
    From(DAN, Ask::JoinLobby{});
    Pass(Limits::IDLE_SECONDS - 1);
    EXPECT_TRUE(closed.empty());
    Pass(2);
    // Being in the lobby or in a room counts as use, so only Cat, who is in neither, is closed.
    EXPECT_TRUE(closed == (std::map{std::pair{CAT, DisconnectCause::Idle}}));
    // Leaving a room starts the clock again.
    From(BOB, Ask::LeaveRoom{});
    Pass(Limits::IDLE_SECONDS - 1);
    EXPECT_FALSE(closed.contains(BOB));
    Pass(2);
    EXPECT_EQ(closed.at(BOB), DisconnectCause::Idle);
    EXPECT_FALSE(closed.contains(ANN) || closed.contains(DAN));
}

TEST_F(Rooms, GiveAnIdsPlaceToWhoeverProvesIt) {
    const std::string id = "owner";
    // The secret is made from the connection's number, so each hello here brings a different one.
    // With an empty key the proof is left out.
    const auto hello = [&](ConnectionId connection, Bytes roomKey) {
        hub.Open(connection, "test");
        From(connection, Ask::Hello{id, Bytes(16, uint8_t(connection)), "me"});
        if (!roomKey.empty())
            From(connection, Ask::Prove{PlayerSecret::AnswerOf(
                                 roomKey, Last<Tell::Welcome>(connection).challenge)});
        From(connection, Ask::JoinRoom{"room"});
    };
    hello(CAT, {});
    EXPECT_EQ(Last<Tell::JoinedRoom>(CAT).actor, 3);
    hello(DAN, PlayerSecret::RoomKeyOf(serverKey, id));
    // The proven owner pushes out the one who merely used the id, but joins as a new actor and
    // does not inherit its place.
    EXPECT_EQ(Last<Tell::JoinedRoom>(DAN).actor, 4);
    EXPECT_EQ(closed.at(CAT), DisconnectCause::Replaced);
    // Claimed again without the proof: the owner stays.
    hello(5, {});
    EXPECT_EQ(Last<Tell::Refused>(5).error, RoomError::AlreadyJoined);
    EXPECT_FALSE(closed.contains(DAN));

    // Whoever has seen the owner's hello has its secret, which takes back no proven place.
    hub.Closed(DAN, DisconnectCause::Timeout);
    const Bytes seenSecret(16, uint8_t(DAN));
    // Both connections bring the right secret, so the proof alone decides. The attempt without it
    // comes first and must leave the place as it is for the second.
    for (const bool withProof : {false, true}) {
        const ConnectionId connection = withProof ? 7 : 6;
        hub.Open(connection, "test");
        From(connection, Ask::Hello{id, seenSecret, "me"});
        if (withProof)
            From(connection,
                 Ask::Prove{PlayerSecret::AnswerOf(PlayerSecret::RoomKeyOf(serverKey, id),
                                                   Last<Tell::Welcome>(connection).challenge)});
        From(connection, Ask::JoinRoom{"room", true});
        if (withProof)
            EXPECT_EQ(Last<Tell::JoinedRoom>(connection).actor, 4);
        else
            EXPECT_EQ(Last<Tell::Refused>(connection).error, RoomError::NoPlaceKept);
    }
}

// Whoever saw a connection's answer cannot use it on another, nor the key of another id.
TEST_F(Rooms, TakeAProofOnlyAsTheAnswerToThisConnectionsChallenge) {
    const std::string id = "admin";
    const Bytes roomKey = PlayerSecret::RoomKeyOf(serverKey, id);
    bool proven = false;
    // The callback accepts any id and notes that it was asked. The hub may ask it only about an id
    // that has been proven, so the note tells whether the proof was accepted.
    Hub strict{*this, Hub::Kind::Server, [&](std::string_view) { return proven = true; },
               serverKey};
    const auto prove = [&](ConnectionId connection, const std::function<Bytes(ByteSpan)>& answer) {
        strict.Open(connection, "test");
        strict.Receive(connection, EncodeRequest(Ask::Hello{id, Bytes(16), id}));
        strict.Receive(connection, EncodeRequest(Ask::Prove{
                                       answer(Last<Tell::Welcome>(connection).challenge)}));
        strict.Receive(connection, EncodeRequest(Ask::CreateRoom{std::to_string(connection)}));
        // Reset just before the request that needs the right, so that being asked earlier does not
        // count. The creator of a room is its actor 1.
        proven = false;
        strict.Receive(connection, EncodeRequest(Ask::SetPlayerProperties{1, {{ADMIN_KEY, true}}}));
        return proven;
    };
    Bytes seen;
    EXPECT_TRUE(prove(
        10, [&](ByteSpan challenge) { return seen = PlayerSecret::AnswerOf(roomKey, challenge); }));
    // The answer that worked a moment ago fails here, because this connection was given another
    // challenge.
    EXPECT_FALSE(prove(11, [&](ByteSpan) { return seen; }));
    EXPECT_FALSE(prove(12, [&](ByteSpan challenge) {
        return PlayerSecret::AnswerOf(PlayerSecret::RoomKeyOf(serverKey, "other"), challenge);
    }));
    // A right answer still works after the two wrong ones, so those failed by their answers and
    // not because the id had been used before.
    EXPECT_TRUE(
        prove(13, [&](ByteSpan challenge) { return PlayerSecret::AnswerOf(roomKey, challenge); }));
}
