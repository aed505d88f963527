/*
 * Drives the player's car through the free-drive city on scripted inputs and checks where it ends
 * up. Before each test the fixture goes through the menu into free drive. Charge places the car,
 * runs the game frame by frame and returns the peak height; the tests then read position and speed
 * from the car as it was left.
 */
#include "Content/City/CityPlan.h"
#include "Engine/Scene/Object.h"
#include "PlayTest.h"
#include "Vehicle/VehicleController.h"
#include "Vehicle/VehicleScene.h"

using namespace CityPlan;

namespace {

class CityTest : public PlayTest {
protected:
    CityTest() {
        GoToMenu(game);
        StartFreeDrive(game);
    }

    static const Object& Car() { return VehicleScene::ActiveVehicle()->GetObject(); }

    // Flat out and straight on. Returns the greatest height reached.
    float Charge(Vec3 from, float heading, double seconds) {
        VehicleScene::Transport({from + Axis::UP, AngleAxis(heading, Axis::UP)},
                                VehicleScene::Motion::Reset);
        PlayerControls::scripted = {.throttle = 1};
        float highest = 0;
        for (double time = 0; time < seconds; time += Playthrough::FRAME_SECONDS) {
            game.Frame();
            highest = std::max(highest, Car().Position().y);
        }
        // The scripted inputs are static and would go on driving the car in later frames. No frame
        // runs after this, so a speed read on return is still that of the charge's last frame.
        PlayerControls::scripted = {};
        return highest;
    }
};

TEST_F(CityTest, TheStuntsCanBeDriven) {
    const struct {
        const char* name;
        Vec3 from;
        float heading;
        double seconds;
        float height;
    } runs[] = {{"kicker", {Road(3) + 6, 0, Road(2.5f)}, 0, 6, 3},
                {"flyover", {Road(1), 0, Road(2.8f)}, 0, 6, 5},
                {"gap", {Road(0), 0, Road(0.5f) + 18}, 90, 7, 6},
                {"loop", {Road(0), 0, Road(0.5f) - 7}, 90, 10, 26}};
    for (const auto& run : runs) {
        EXPECT_GT(Charge(run.from, run.heading, run.seconds), run.height) << run.name;
        EXPECT_GT(VehicleScene::ActiveVehicle()->Speed(), 15) << run.name;
    }
}

TEST_F(CityTest, TheWallKeepsACarInAndRespawningReturnsItToTheNearestJunction) {
    Charge({Road(5), 0, Road(4)}, 0, 12);
    EXPECT_NEAR(Car().Position().z, HALF_SIZE, 12);
    EXPECT_LT(Car().Position().z, HALF_SIZE);

    // Counts whole pitches from road 0: a car a tenth of a pitch beyond road 5 gives 5.1, which
    // rounds to 5.
    const float nearestRoad = Road(std::round((Car().Position().x - Road(0)) / PITCH));
    game.Tap("Respawn");
    game.Wait(1);
    EXPECT_LT(glm::distance(Car().Position(), Vec3(nearestRoad, 0, Road(6))), 1);
}

TEST_F(CityTest, TheAutopilotSaysThereIsNoCourseToDrive) {
    try {
        DriveRace(game, 1);
        ADD_FAILURE() << "drove a course that is not there";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("no course to drive"), std::string::npos);
    }
}

} // namespace
