/*
 * Builds custom maps in memory or takes them from the example pack, writes each to a temporary
 * folder and opens it in the game. The maps are then raced to the finish, by a held key or by a
 * steering routine that probes the road with rays, or are opened and left again. Add fills the
 * fixture's map and Saved turns it into a file.
 */
#include "App/SceneNames.h"
#include "Core/Json.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Scene/Time.h"
#include "Map/Elements/ElementsIcons.h"
#include "Map/File/FileSaver.h"
#include "Map/Pads/PadManagers.h"
#include "Platform/Folders.h"
#include "PlayTest.h"
#include "Race/Checkpoints/CheckpointManager.h"
#include "Vehicle/VehicleController.h"
#include "Vehicle/VehicleScene.h"

using namespace MapConstructor;

namespace {

// Aims at the middle of whatever lies some way ahead, and slows down for bends.
DriveInputs FollowTheRoad(const VehicleController& car) {
    const Pose pose = car.Body().WorldPose();
    const float ahead = 6 + 0.25f * car.Speed();
    float sum = 0, hits = 0;
    // Each ray starts 6 above the car's own plane and reaches 6 below it, so slopes and banks are
    // still found. Hits from -2 to 10 average 4, to the positive side.
    for (float x = -16; x <= 16; x += 0.5f) {
        if (Physics::Raycast({pose * Vec3(x, 6, ahead), -pose.Up()}, 12, Layer::Default)) {
            sum += x;
            ++hits;
        }
    }
    // An arc that leaves along the car's heading and passes a point x aside and d ahead has a
    // curvature of about 2x/d². At speed 20, d is 11, so a mean of 4 gives 8/121, or 0.066. With
    // no hits the sum is 0 and the car goes straight.
    const float curvature = 2 * sum / std::max(hits, 1.0f) / (ahead * ahead);
    const float steer = curvature / car.GetHandling().CurvatureAt(car.Speed());
    DriveInputs inputs;
    inputs.steer = std::clamp(steer, -1.0f, 1.0f);
    // The unclamped ratio tells how tight the bend is for this speed. At speed 25 a ratio of 0.5
    // accelerates, 0.8 coasts and 1.2 brakes.
    inputs.throttle = car.Speed() < 15 || (car.Speed() < 36 && std::abs(steer) < 0.7f);
    inputs.brake = car.Speed() > 20 && std::abs(steer) > 1;
    return inputs;
}

class CustomMap : public PlayTest {
protected:
    CustomMap() { GoToMenu(game); }

    // Positions are stored in thousandths, so a z of 620 becomes 620000.
    void Add(const std::string& key, int z, std::string data = "") {
        _map.elements.push_back(
            {ElementsIcons::Instance().GetElementIndex(key), {0, 0, 1000 * z}, {}, data});
    }

    // Seals a copy, so a test can go on adding elements and save again. Each save overwrites the
    // same file.
    Path Saved() { return Saved(MapData(_map).Sealed().ToJson()); }

    Path Saved(const std::string& document) {
        EXPECT_FALSE(Files::Write(_elsewhere / "Sprint.gmf", FileSaver::PackMapContent(document)));
        return _elsewhere / "Sprint.gmf";
    }

private:
    TempFolder _elsewhere;
    MapData _map{.createdVersion = "1.4", .name = "Sprint"};
};

TEST_F(CustomMap, IsRacedThroughItsPadsAndGatesAndCanBeKept) {
    Add("Road 160", 0);
    Add("Road 160", 500);
    Add("Boost Pad", 40);
    Add("Checkpoint Gate", 5);
    Add("Checkpoint Gate", 120, R"({"checkpointType":1})");
    Add("Checkpoint Gate", 510);
    Add("Checkpoint Gate", 620);
    const Path file = Saved();
    StartMap(game, file);

    game.Tap("Pause");
    game.Tap("Save map");
    EXPECT_EQ(Files::Read(dataFolder / "Sprint.gmf"), Files::Read(file));
    game.Tap("Resume");

    game.Send(KeyEvent{Key::Up, true});
    game.WaitUntil("the boost",
                   [] { return !MapElements::BoosterManager::Instance->CanUseBooster(); });
    game.WaitUntil("the finish",
                   [] { return Checkpoints::CheckpointManager::Instance->IsFinished(); });
    EXPECT_GT(VehicleScene::ActiveVehicle()->GetObject().Position().z, 600);
}

// Between them they hold corners, banks, a spiral, a jump, a wall ride, loops, pipes and hazards.
TEST_F(CustomMap, EveryExampleCanBeDrivenToItsFinish) {
    const Json pack = Json::parse(*Files::ReadText(Folders::Assets() / "packs/example-maps.pack"));
    // Without this an empty pack would pass, as the loop would never run.
    ASSERT_GE(pack.at("maps").size(), 3u);
    for (const Json& map : pack.at("maps")) {
        StartMap(game, Saved(WriteJson(map)));
        const auto& checkpoints = *Checkpoints::CheckpointManager::Instance;
        const double end = Time::Now() + 180;
        double lastMoving = Time::Now();
        while (!checkpoints.IsFinished() && Time::Now() < end) {
            const VehicleController& car = *VehicleScene::ActiveVehicle();
            PlayerControls::scripted = FollowTheRoad(car);
            if (car.Speed() > 5)
                lastMoving = Time::Now();
            // Restarting the clock gives the car another 3 seconds to get going before R is
            // pressed again.
            if (Time::Now() - lastMoving > 3) {
                lastMoving = Time::Now();
                game.Send(KeyEvent{Key::R, true});
                game.Send(KeyEvent{Key::R, false});
            }
            game.Frame();
        }
        // Comes before the assertion, which returns from the test when it fails and would leave
        // the inputs set.
        PlayerControls::scripted = {};
        ASSERT_TRUE(checkpoints.IsFinished())
            << map.at("name") << ", after checkpoint " << checkpoints.ActiveCheckpoint();
        ExitToMenu(game);
    }
}

TEST_F(CustomMap, SurvivesElementsAtTheEndsOfTheIntegers) {
    MapData map{.createdVersion = "1.4"};
    // Puts every element type at both extremes; the test passes if loading, 60 frames and leaving
    // all work.
    for (int32_t type = 0; type < std::ssize(ElementsIcons::Instance().elements); ++type)
        for (const int32_t far : {INT32_MIN, INT32_MAX})
            map.elements.push_back({type, glm::ivec3(far), glm::ivec3(far)});
    OpenMap(game, Saved(std::move(map).Sealed().ToJson()));
    for (int frame = 0; frame < 60; ++frame)
        game.Frame();
    ExitToMenu(game);
}

TEST_F(CustomMap, CanBeLeftWhenItCannotBeRaced) {
    OpenMap(game, Saved());
    EXPECT_TRUE(game.Sees("The map is empty."));
    game.Tap("OK");
    game.Tap("Pause");
    game.Tap("Exit to menu");
    game.WaitForScene(SceneNames::MENU);

    Add("Checkpoint Gate", 5);
    OpenMap(game, Saved());
    game.Tap("Pause");
    game.Tap("Exit to menu");
    game.WaitForScene(SceneNames::MENU);
}

} // namespace
