/*
 * Sets up an offline room with one networked car and a race object that holds the checkpoint and
 * place managers, then lets time pass. The local player may get a place, stored under "PP", only
 * once enough checkpoints exist.
 */
#include "Engine/Assets/Assets.h"
#include "Engine/Multiplayer/NetView.h"
#include "Race/Checkpoints/Checkpoint.h"
#include "Race/Checkpoints/CheckpointManager.h"
#include "Race/Places/RacePlaceManager.h"
#include "Support/EngineTest.h"
#include "Vehicle/VehicleAssembly.h"
#include "Vehicle/VehicleScene.h"

namespace {

class RacePlaceLoop : public EngineTest {
protected:
    RacePlaceLoop() {
        Assets::RegisterTemplate(
            "Car",
            [](Object& car) {
                car.Add<NetView>();
                AssembleVehicle(car, {});
            },
            Assets::Use::Networked);
        Network::SetOffline(true);
        Network::CreateRoom("room", {});
        Object& race = Object::Create("Race");
        race.Add<Checkpoints::CheckpointManager>();
        race.Add<RacePlace::RacePlaceManager>();
        VehicleScene::Register(Network::Instantiate("Car", {}, {})->Require<VehicleController>());
    }

    static bool IsRanked() { return Network::LocalPlayer().properties.Has("PP"); }
};

TEST_F(RacePlaceLoop, NobodyIsRankedBeforeTheCourseStands) {
    // The wait is as long as the one after the gates are made, so the missing place is due to the
    // missing course and not to too little time.
    RunFor(1.5);
    EXPECT_FALSE(IsRanked());
    for (int gate = 0; gate < Checkpoints::CheckpointManager::FEWEST_OF_A_COURSE; ++gate)
        Object::Create("Gate").Add<Checkpoints::Checkpoint>();
    RunFor(1.5);
    EXPECT_EQ(Network::LocalPlayer().properties.Get("PP", 0), 1);
}

} // namespace
