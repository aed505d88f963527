/*
 * Exercises rooms, networked objects and remote calls, first offline in one process and then
 * online between two. Puppet is the probe: it sends a counter as state and lists the calls that
 * got through. Online, the test's own process plays ann and a child process plays bob. They keep
 * in step through a "step" room property, and through marker folders in the shared data folder
 * while one of them is not in the room.
 */
#include "Engine/Assets/Assets.h"
#include "Engine/Assets/Scenes.h"
#include "Engine/Multiplayer/NetView.h"
#include "Support/LossyRelay.h"
#include "Support/Near.h"
#include "Support/OnlineTest.h"

namespace {

// Sends a counter as its state, and notes the calls that reach it.
class Puppet : public Component, public NetObserved {
public:
    std::vector<std::string> said;
    int count = 0;
    int idWhenCreated = 0;

    NetView& View() const { return GetObject().Require<NetView>(); }

    void OnSerializeView(NetStream& stream) override {
        if (stream.IsWriting())
            stream.Put(++count);
        else
            count = stream.Next().As<int>().value();
    }

private:
    void OnCreate() override {
        // View() needs the NetView, which the template adds after the Puppet, so this relies on
        // the object being complete, and its id given, before OnCreate runs.
        idWhenCreated = View().Id();
        View().Observe(*this);
        // All three names lead to Say and differ just in who may send them, so the list of texts
        // shows which senders were let through.
        View().Register("Say", Senders::Controller, *this, &Puppet::Say);
        View().Register("Order", Senders::Master, *this, &Puppet::Say);
        View().Register("Heckle", Senders::Anyone, *this, &Puppet::Say);
    }
    void Say(const std::string& text) { said.push_back(text); }
};

void RegisterPuppets() {
    const auto fill = [](Object& object) {
        object.Add<Puppet>();
        object.Add<NetView>();
    };
    Assets::RegisterTemplate("Puppet", fill, Assets::Use::Networked);
    Assets::RegisterTemplate("Prop", fill);
}

// Needs a room: the result of Instantiate is used without a check for null.
Puppet& Spawn(Vec3 position = {}) {
    return Network::Instantiate("Puppet", position)->Require<Puppet>();
}

bool AnyPuppet() {
    return Object::Find<Puppet>() != nullptr;
}

using Said = std::vector<std::string>;

class OfflineRoom : public EngineTest {
protected:
    OfflineRoom() {
        RegisterPuppets();
        Network::SetOffline(true);
        Network::CreateRoom("room", {.properties = {{"level", 1}}});
    }
};

class OnlineRoom : public OnlineTest {
protected:
    OnlineRoom() { RegisterPuppets(); }

    // Lets the other process know that this one has got so far.
    static void Reach(int step) {
        Network::SetRoomProperties({{"step", step}});
        // Sends the step now, since the caller may run no further frames for a while.
        Network::Flush();
    }
    [[nodiscard]] bool AwaitStep(int step) {
        // Accepts a later step as well, so one that was overtaken is not waited for in vain.
        // Before the first Reach the property is absent and reads as 0.
        return PlayUntil([step] { return Network::RoomProperties().Get("step", 0) >= step; });
    }

    // The other player joins once this one has made the room.
    ChildProcess Guest(const std::function<void()>& play) {
        return OtherPlayer([&] {
            ASSERT_TRUE(PlayUntil([&] { return std::filesystem::exists(dataFolder / "open"); }));
            play();
        });
    }
    void LetGuestIn() { std::filesystem::create_directory(dataFolder / "open"); }
};

} // namespace

// Loading a level pauses the queue, so the two events wait through the frame that completes the
// load and arrive, in order, in the next one.
TEST_F(OfflineRoom, AnswersAtOnceUnlessTheQueueIsPaused) {
    ASSERT_TRUE(Network::IsMaster());
    Network::SetRoomProperties({{"level", 2}});
    EXPECT_EQ(Network::RoomProperties().Get("level", 0), 2);

    std::vector<int> heard;
    const Subscriber subscriber;
    Network::OnRoomEvent.Subscribe(subscriber, [&](const auto& e) { heard.push_back(e.code); });
    Scenes::Register("Race", [] {});
    Network::LoadLevel("Race");
    for (const int code : {1, 2})
        Network::RaiseEvent(code, {}, Net::Receivers::All);
    RunFrames();
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(Network::LevelLoadingProgress(), 1);
    RunFrames();
    EXPECT_EQ(heard, (std::vector{1, 2}));
}

TEST_F(OfflineRoom, CreatesOnlyNetworkedTemplatesAndTakesThemAlongWhenLeft) {
    EXPECT_EQ(Network::Instantiate("Prop", {}), nullptr);
    EXPECT_EQ(Network::Instantiate("Nothing", {}), nullptr);
    // A Ref rather than a reference, because it turns false once its object is gone, which is
    // checked after leaving.
    const Ref<Puppet> puppet = Spawn();
    EXPECT_EQ(NetView::Find(puppet->idWhenCreated), &puppet->View());
    EXPECT_TRUE(puppet->View().IsOwner() && puppet->View().IsMine());
    Network::SetLocalPlayerProperties({{"PC", 5}});

    Network::LeaveRoom();
    RunFrames();
    EXPECT_FALSE(puppet);
    ASSERT_TRUE(Network::CreateRoom("room"));
    EXPECT_FALSE(Network::LocalPlayer().properties.Has("PC"));
}

TEST_F(OfflineRoom, NeverRunsOutOfViewIds) {
    // This puppet stays alive throughout, so its id must not be handed out again.
    const int kept = Spawn().View().Id();
    for (int i = 0; i < 1100; ++i) {
        Puppet& puppet = Spawn();
        ASSERT_NE(puppet.View().Id(), kept);
        // Alternates between the two ways of removing an object, the networked one and the plain
        // one, so ids have to come back from both.
        if (i % 2 == 0)
            Network::Destroy(puppet.GetObject());
        else
            puppet.GetObject().Destroy();
        RunFrames();
    }
    EXPECT_TRUE(Network::InRoom());
}

TEST_F(OfflineRoom, RunsCallsHereOnceAndDropsThoseThatDoNotFit) {
    // The same calls go to a networked puppet and to a prop made locally, which has a NetView but
    // was not spawned through the room.
    for (Puppet* puppet : {&Spawn(), Assets::Instantiate("Prop")->Get<Puppet>()}) {
        NetView& view = puppet->View();
        view.Call("Say", CallTarget::Others, "not here");
        view.Call("Say", CallTarget::AllBuffered, "one");
        view.Call("Say", CallTarget::AllBufferedViaServer, "two");
        // Say takes one text, so a number, a missing argument and the unknown name "Sing" are
        // dropped, while "not here" has no other player to reach.
        view.Call("Say", CallTarget::All, 3);
        view.Call("Say", CallTarget::All);
        view.Call("Sing", CallTarget::All, "four");
        RunFrames();
        EXPECT_EQ(puppet->said, (Said{"one", "two"}));
    }
}

TEST_F(OnlineRoom, ShowsALateJoinerTheObjectsAndChecksWhoCalls) {
    ChildProcess guest = Guest([&] {
        ASSERT_TRUE(EnterRoom("bob") && PlayUntil(AnyPuppet));
        Puppet& puppet = *Object::Find<Puppet>();
        ASSERT_TRUE(PlayUntil([&] { return puppet.count > 3; }));
        EXPECT_TRUE(Near(puppet.GetObject().Position(), {1, 2, 3}));
        EXPECT_EQ(puppet.View().Owner()->nickname, "ann");
        // The unbuffered call went out before bob joined, so he gets the buffered one alone.
        EXPECT_EQ(puppet.said, Said{"buffered"});
        // Bob is neither the owner nor the master, so he may not destroy it.
        EXPECT_FALSE(Network::Destroy(puppet.GetObject()));
        // Both processes run on one machine and read the same monotonic clock, so their offsets to
        // the shared time must agree. The default of 9 makes a missing property fail.
        EXPECT_NEAR(Network::SharedTime() - Clock::Monotonic(),
                    Network::RoomProperties().Get("offset", 9.0), 0.25);
        for (const char* name : {"Say", "Order", "Heckle"})
            puppet.View().Call(name, CallTarget::Others, name);
        EXPECT_TRUE(PlayUntil([] { return !AnyPuppet(); }));
    });
    ASSERT_TRUE(EnterRoom("ann"));
    Puppet& puppet = Spawn({1, 2, 3});
    Network::SetRoomProperties({{"offset", Network::SharedTime() - Clock::Monotonic()}});
    puppet.View().Call("Say", CallTarget::Others, "unbuffered");
    puppet.View().Call("Say", CallTarget::AllBufferedViaServer, "buffered");
    // A call via the server does not run here at once but when it comes back. Waiting for it also
    // makes sure that the server has it before bob is let in.
    EXPECT_TRUE(puppet.said.empty());
    ASSERT_TRUE(PlayUntil([&] { return !puppet.said.empty(); }));
    LetGuestIn();

    // "Heckle" is sent last, so once it has arrived, "Say" and "Order" have been refused: bob
    // neither controls the puppet nor is the master.
    ASSERT_TRUE(PlayUntil([&] { return puppet.said.size() > 1; }));
    EXPECT_EQ(puppet.said, (Said{"buffered", "Heckle"}));
    Network::Destroy(puppet.GetObject());
    ASSERT_TRUE(PlayUntil([] { return Network::Players().size() == 1; }));
    EXPECT_EQ(guest.Wait(), 0);
}

TEST_F(OnlineRoom, HandsTheRoomAndTheObjectsOfADroppedMasterOverUntilItRejoins) {
    ChildProcess guest = Guest([&] {
        const Subscriber subscriber;
        Said events;
        // Subscribed before entering the room, so that no change is missed.
        Network::OnPlayerLeft.Subscribe(subscriber, [&](auto&) { events.push_back("left"); });
        Network::OnMasterChanged.Subscribe(subscriber, [&](auto&) { events.push_back("master"); });
        Network::OnPlayerEntered.Subscribe(subscriber, [&](auto&) { events.push_back("back"); });
        ASSERT_TRUE(EnterRoom("bob") && PlayUntil(AnyPuppet));
        const NetView& view = Object::Find<Puppet>()->View();
        Reach(1);

        ASSERT_TRUE(PlayUntil(Network::IsMaster));
        // The new master controls the puppet in place of its owner, who stays on record as
        // inactive.
        EXPECT_TRUE(view.IsMine() && !view.IsOwner() && view.Owner()->inactive);
        // Ann is cut off and cannot see room properties, so a folder tells her that bob has become
        // master.
        std::filesystem::create_directory(dataFolder / "noticed");
        ASSERT_TRUE(AwaitStep(2));
        EXPECT_FALSE(view.IsMine());
        EXPECT_EQ(events, (Said{"left", "master", "back"}));
    });
    // Ann alone connects through the relay, so cutting it drops her and leaves bob online.
    LossyRelay relay(server.address, {});
    ASSERT_TRUE(EnterRoom("ann", relay.Entrance()));
    Spawn();
    LetGuestIn();
    ASSERT_TRUE(AwaitStep(1));

    relay.SetCut(true);
    // Waits for both sides: rejoining before bob had noticed the loss would skip the handover.
    ASSERT_TRUE(PlayUntil([&] {
        return !Network::IsConnected() && std::filesystem::exists(dataFolder / "noticed");
    }));
    EXPECT_FALSE(AnyPuppet());
    relay.SetCut(false);
    ASSERT_TRUE(Network::ReconnectAndRejoin() && PlayUntil(AnyPuppet));
    EXPECT_TRUE(Network::LocalPlayer().rejoined && !Network::IsMaster());
    EXPECT_TRUE(Object::Find<Puppet>()->View().IsMine());
    // Numbering carries on past the puppet that survived, rather than giving its id out twice.
    EXPECT_EQ(Spawn().View().Id(), 1002);
    // Comes after the checks above, because bob leaves once he sees it, which makes ann the master
    // again.
    Reach(2);

    EXPECT_TRUE(PlayUntil(Network::IsMaster));
    EXPECT_EQ(guest.Wait(), 0);
}
