#include "App/GameMode.h"
#include "App/ProjectKeys.h"
#include "App/SceneNames.h"
#include "Core/Clock.h"
#include "Engine/Assets/Scenes.h"
#include "Engine/Multiplayer/Network.h"
#include "Net/Limits.h"
#include "Net/Transport/Link.h"
#include "ServedPlayTest.h"
#include "Vehicle/VehicleScene.h"
#include "Vurevo/Session/SessionManager.h"

using namespace ProjectKeys;

namespace {

// A free-drive room whose master speaks the protocol correctly, and leads its guests nowhere, or
// where the room does not go.
class HostileRoom : public ServedPlayTest {
protected:
    HostileRoom() { OpenRoom(); }

    // Anew, since the server may come to pass over a room that is slow to name its scene.
    void OpenRoom() {
        _master = Net::ConnectTo(server.address);
        Send(Net::Ask::Hello{.userId = "mallory", .secret = Bytes(16, 1), .nickname = "Mallory"});
        Net::RoomOptions options{.playerTtlMs = 180'000,
                                 .properties = {{MAP_KEY, SceneNames::CITY},
                                                {GAME_MODE_KEY, int(GameMode::FreeDrive)},
                                                {VUREVO_MODE_KEY, int(VurevoMode::Vurevo)}},
                                 .listedKeys = {MAP_KEY, GAME_MODE_KEY, VUREVO_MODE_KEY}};
        Send(Net::Ask::CreateRoom{"", std::move(options)});
        bool inRoom = false;
        game.WaitUntil("the room", [&] {
            for (const Net::Link::Packet& packet : _master->Receive())
                if (const auto notice = Net::DecodeNotice(packet.bytes))
                    inRoom |= std::holds_alternative<Net::Tell::JoinedRoom>(*notice);
            return inRoom;
        });
    }

    void Send(Net::Request request) {
        _master->Send(Net::EncodeRequest(std::move(request)));
        _master->Flush();
    }

    void Name(std::string_view scene, GameMode mode = GameMode::FreeDrive) {
        Send(Net::Ask::SetRoomProperties{
            {{GAME_MODE_KEY, int(mode)}, {Net::LOADED_SCENE_KEY, scene}}});
    }

    // Free drive joins the fullest room of its kind: this one.
    void JoinFreeDrive() {
        game.Tap("Free drive");
        game.WaitUntil("a place in the room", [] { return Network::InRoom(); });
        ASSERT_FALSE(Network::IsMaster());
    }

    bool BackInTheMenuAlone() const {
        return Scenes::ActiveName() == SceneNames::MENU && !Network::InRoom() &&
               !game.Sees("One moment");
    }

private:
    std::unique_ptr<Net::Link> _master;
};

TEST_F(HostileRoom, AGuestMayLeaveARoomThatNeverStartsAndGivesUpOnItInTime) {
    JoinFreeDrive();
    game.Wait(1);
    EXPECT_TRUE(game.Sees("One moment"));
    for (const bool down : {true, false})
        game.Send(KeyEvent{Key::Escape, down});
    game.WaitUntil(
        "the menu", [this] { return BackInTheMenuAlone(); }, 3);

    JoinFreeDrive();
    const double joinedAt = Clock::Monotonic();
    game.WaitUntil(
        "the notice", [this] { return game.Sees("did not start in time"); },
        SessionManager::SCENE_PATIENCE + 10);
    EXPECT_NEAR(Clock::Monotonic() - joinedAt, SessionManager::SCENE_PATIENCE, 2);
    game.Tap("OK");
    game.WaitUntil(
        "the menu", [this] { return BackInTheMenuAlone(); }, 3);
    // And the way online is open again.
    game.Find("Free drive");
}

// Free drive in a room of its own, within 10 s of the tap.
void ExpectOwnFreeDrive(Playthrough& game) {
    const double start = Clock::Monotonic();
    game.Tap("Free drive");
    game.WaitForScene(SceneNames::CITY);
    game.WaitUntil("the car", VehicleScene::ActiveVehicle);
    EXPECT_LT(Clock::Monotonic() - start, 10);
    EXPECT_TRUE(Network::IsMaster());
    EXPECT_EQ(Network::Players().size(), 1u);
}

// However full it gets, a room that has named no scene in time draws no more players in: the next
// one drives in a room of its own, and the one after joins that.
TEST_F(HostileRoom, ARoomThatNamesNoSceneInTimeCatchesNobody) {
    const double named = Clock::Monotonic() + Net::Limits::SCENE_NAMING_SECONDS + 1;
    game.WaitUntil(
        "the time to name a scene", [&] { return Clock::Monotonic() >= named; }, 60);
    ExpectOwnFreeDrive(game);
}

// It was preferred for having named a scene, and sent every player that came back to the menu.
TEST_F(HostileRoom, ARoomThatNamesAnotherSceneCatchesNobody) {
    Name(SceneNames::LOBBY);
    ExpectOwnFreeDrive(game);
}

// Once it has led a player astray, it may look as honest as it likes: that player passes it over.
TEST_F(HostileRoom, ARoomThatMisledAPlayerCatchesItNoMore) {
    Name(SceneNames::CITY);
    JoinFreeDrive();
    game.WaitForScene(SceneNames::CITY);
    Name(SceneNames::MENU);
    game.WaitUntil(
        "the notice", [this] { return game.Sees("where this room does not go"); }, 10);
    game.Tap("OK");
    game.WaitUntil(
        "the menu", [this] { return BackInTheMenuAlone(); }, 5);
    Name(SceneNames::CITY);
    ExpectOwnFreeDrive(game);
}

TEST_F(HostileRoom, AGuestGoesOnlyWhereTheRoomLeads) {
    const struct {
        const char* scene;
        GameMode mode;
    } strays[] = {
        {SceneNames::RACE, GameMode::CustomMap},
        {SceneNames::MENU, GameMode::FreeDrive},
    };
    for (const auto& stray : strays) {
        // A player passes over a room that has once misled it.
        if (&stray != strays)
            OpenRoom();
        Name(SceneNames::CITY);
        JoinFreeDrive();
        game.WaitForScene(SceneNames::CITY);
        game.WaitUntil("the car", VehicleScene::ActiveVehicle);

        Name(stray.scene, stray.mode);
        game.WaitUntil(
            "the notice", [this] { return game.Sees("where this room does not go"); }, 10);
        EXPECT_NE(Scenes::ActiveName(), SceneNames::RACE) << stray.scene;
        game.Tap("OK");
        game.WaitForScene(SceneNames::MENU);
        EXPECT_FALSE(Network::InRoom()) << stray.scene;
    }
}

} // namespace
