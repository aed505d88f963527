/*
 * Loads scenes behind a curtain, first alone and then as the guest of a master in another process,
 * and checks what is built and when messages arrive. The fixture's scenes only write down their
 * names, so the list of builds shows which requests were carried out. The rule for following a
 * master and the published ping are tested separately.
 */
#include "App/Loading/AnimationController.h"
#include "App/Loading/AsyncSceneLoader.h"
#include "App/Ping/PingManager.h"
#include "App/SceneNames.h"
#include "Engine/Assets/Scenes.h"
#include "Support/LogCapture.h"
#include "Support/LossyRelay.h"
#include "Support/OnlineTest.h"

namespace {

class SceneLoader : public OnlineTest {
protected:
    SceneLoader() {
        for (const char* name : {"Menu", "Lobby", SceneNames::RACE})
            Scenes::Register(name, [this, name] { built.push_back(name); });
        Object::Create("Loader", [this](Object& object) {
            curtain = object.AddChild("Curtain").Add<AnimationController>();
            object.Add<AsyncSceneLoader>(curtain.Get());
        });
    }

    static bool IsIdle() { return !AsyncSceneLoader::IsLoading(); }

    using Names = std::vector<std::string>;
    Names built;
    Ref<AnimationController> curtain;
};

} // namespace

TEST_F(SceneLoader, LoadsOneSceneAtATimeBehindTheClosedCurtain) {
    const LogCapture log;
    // The name is not registered, so this logs one error and must not leave the loader busy, or
    // the next request would be dropped.
    AsyncSceneLoader::Load("Nowhere");
    EXPECT_EQ(log.Errors(), 1);
    AsyncSceneLoader::Load("Menu");
    // Dropped, because Menu is still loading; so is the later request made while the curtain
    // opens. Neither shows up in the final list of builds.
    AsyncSceneLoader::Load("Lobby");
    EXPECT_TRUE(Network::IsQueuePaused());
    ASSERT_TRUE(RunUntil([&] { return !built.empty(); }));
    EXPECT_EQ(curtain->transition, 0);

    ASSERT_TRUE(RunUntil([&] { return curtain->transition < 0; }));
    AsyncSceneLoader::Load("Lobby");
    ASSERT_TRUE(RunUntil(IsIdle));
    EXPECT_FALSE(Network::IsQueuePaused() || curtain->GetObject().IsActive());

    // Menu is already the active scene, so nothing starts. With the second argument true it is
    // built again, even with game time stopped.
    AsyncSceneLoader::Load("Menu");
    EXPECT_TRUE(IsIdle());
    Time::SetScale(0);
    AsyncSceneLoader::Load("Menu", true);
    ASSERT_TRUE(RunUntil(IsIdle));
    EXPECT_EQ(built, (Names{"Menu", "Menu"}));
}

// The master moves on while the guest's curtain is still down, and sends an event from there.
TEST_F(SceneLoader, FollowsTheMasterAndDeliversMessagesToTheNewScene) {
    ChildProcess master = OtherPlayer([&] {
        ASSERT_TRUE(EnterRoom("ann"));
        AsyncSceneLoader::Load("Lobby");
        ASSERT_TRUE(PlayUntil(IsIdle));
        // The two processes share no memory, so an empty folder tells the guest that the room is
        // ready to be entered.
        std::filesystem::create_directory(dataFolder / "open");
        ASSERT_TRUE(PlayUntil([] { return Network::Players().size() == 2; }));
        AsyncSceneLoader::Load(SceneNames::RACE);
        // Raised right after the load begins. The guest must keep it until its own race scene is
        // active, and not hear it in the lobby.
        Network::RaiseEvent(5, {});
        // The master stays until the guest has left, so the guest has to disconnect before it
        // waits for this process to end.
        ASSERT_TRUE(PlayUntil([] { return IsIdle() && Network::Players().size() == 1; }));
    });
    const Subscriber subscriber;
    std::string heardIn;
    Network::OnRoomEvent.Subscribe(subscriber, [&](auto&) { heardIn = Scenes::ActiveName(); });
    ASSERT_TRUE(PlayUntil([&] { return std::filesystem::exists(dataFolder / "open"); }));
    ASSERT_TRUE(EnterRoom("bob"));

    ASSERT_TRUE(PlayUntil([&] { return !heardIn.empty(); }));
    EXPECT_EQ(heardIn, SceneNames::RACE);
    // The guest never calls Load itself: both scenes come from following the master.
    EXPECT_EQ(built, (Names{"Lobby", SceneNames::RACE}));
    Network::Disconnect();
    EXPECT_EQ(master.Wait(), 0);
}

// What a master may lead its guests to: a lobby's race, whichever of its two modes the lobby
// chose; the city; a numbered level.
TEST(SceneRule, AModeLeadsOnlyToItsOwnScenes) {
    using enum GameMode;
    const struct {
        GameMode mode;
        std::vector<const char*> scenes;
    } cases[] = {
        {Procedural, {SceneNames::LOBBY, SceneNames::RACE}},
        {CustomMap, {SceneNames::LOBBY, SceneNames::RACE}},
        {GameMode(99), {SceneNames::LOBBY, SceneNames::RACE}},
        {Infinity, {SceneNames::RACE}},
        {FreeDrive, {SceneNames::CITY}},
    };
    // Each mode is tried with every scene in the list, so the scenes missing from its row are
    // checked to be refused. An unknown mode such as 99 has the same row as Procedural.
    for (const auto& [mode, scenes] : cases)
        for (const char* scene : {SceneNames::INTRO, SceneNames::MENU, SceneNames::LOBBY,
                                  SceneNames::RACE, SceneNames::CITY, SceneNames::EDITOR, "x"})
            EXPECT_EQ(AsyncSceneLoader::LeadsTo(mode, scene),
                      std::ranges::find(scenes, std::string_view(scene)) != scenes.end())
                << int(mode) << " " << scene;
}

using Ping = OnlineTest;

TEST_F(Ping, IsPublishedEveryTenSeconds) {
    // A delay of 0.04 s each way makes a round trip of about 80 ms, which the last check allows to
    // come out as 78.
    const LossyRelay relay(server.address, {.delay = 0.04});
    ASSERT_TRUE(EnterRoom("ann", relay.Entrance()));
    Object::Create("Ping").Add<PingManager>();
    const auto published = [] { return PlayerPing::GetPingPropertie(Network::LocalPlayer()); };
    ASSERT_TRUE(RunUntil([] { return Time::Now() > 9.9; }, 60));
    EXPECT_EQ(published(), 0);
    // The ping itself serves as the condition: 0 means that none has been published yet.
    ASSERT_TRUE(PlayUntil(published));
    EXPECT_GE(published(), 78);
}
