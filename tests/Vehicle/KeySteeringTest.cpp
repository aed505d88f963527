/*
 * Checks steering from two sides: how far a press of a key or an arrow turns the car, and whether
 * the car holds its line on a banked road when nothing is pressed. Both let the car settle before
 * they measure, so that the result is the lasting change and not the sway.
 */
#include "Platform/Input.h"
#include "Support/DrivingTest.h"
#include "Vehicle/VehicleScene.h"

namespace {

using Steering = DrivingTest;

// Zero points along +z and positive values turn right, so a car facing +x reads 90.
float Heading(const VehicleController& car) {
    const Vec3 forward = car.Body().WorldPose().Forward();
    return std::atan2(forward.x, forward.z) * RAD_TO_DEG;
}

// Keys and the on-screen arrows are on or off; what a press does depends on how long it lasts.
TEST_F(Steering, ATapCorrectsAndAHoldTurnsWithoutThrowingTheCarRound) {
    struct Case {
        bool arrows;
        float kmh, seconds, least, most; // degrees of heading, once the car runs straight again
    };
    // A tap of 0.15 s must turn the car by 0.5 to 4 degrees, and a hold of 0.5 s by 10 to 28, at
    // the speeds and with the devices listed.
    const Case cases[] = {
        {false, 30, 0.15f, 0.5f, 4}, {false, 50, 0.15f, 0.5f, 4}, {true, 30, 0.15f, 0.5f, 4},
        {false, 50, 0.5f, 10, 28},   {true, 50, 0.5f, 10, 28},
    };
    LayField();
    float x = 0;
    for (const Case& press : cases) {
        VehicleController& car = AddCar({{x += 60, 0, 0}}, press.kmh / 3.6f);
        // An override would take the place of the player's controls, so it is cleared.
        car.inputOverride.reset();
        VehicleScene::Register(car);
        RunFrames(2);
        const float before = Heading(car);
        if (press.arrows)
            PlayerControls::steerButtons = 1;
        else
            Input::Feed(KeyEvent{Key::Right});
        RunFor(press.seconds);
        // Both are released whichever was pressed, so nothing carries over into the next case.
        PlayerControls::steerButtons = 0;
        Input::Feed(KeyEvent{Key::Right, false});
        // The car has to run straight again before its heading is read.
        RunFor(1.5);
        const float turned = Heading(car) - before;
        EXPECT_GT(turned, press.least) << press.kmh << " km/h for " << press.seconds << " s";
        EXPECT_LT(turned, press.most) << press.kmh << " km/h for " << press.seconds << " s";
        EXPECT_NEAR(car.Body().AngularVelocity().y, 0, 0.02f);
        car.GetObject().Destroy();
        RunFrames();
    }
}

TEST_F(Steering, TheCarKeepsItsLineOnABankedRoadWithNothingPressed) {
    for (const float bank : {12.0f, 24.0f, 45.0f})
        for (const float speed : {10.0f, 20.0f, 35.0f}) {
            const Pose road{{}, AngleAxis(bank, Axis::FORWARD)};
            MeshCollider& slab = Lay(FlatSlab(60, 600), road);
            // Starts 250 m before the middle of a 600 m slab. The fastest car covers about 35 ×
            // 4.5 = 158 m, so it never reaches the end.
            VehicleController& car =
                AddCar({road.position - road.Forward() * 250.0f, road.rotation}, speed);
            RunFor(0.5);
            // Sideways distance is taken along the tilted surface, so sliding down the bank counts
            // in full.
            const float start = glm::dot(car.Body().Position(), road.Right());
            RunFor(4);
            const float drift = glm::dot(car.Body().Position(), road.Right()) - start;
            EXPECT_LT(std::abs(drift), 0.25f) << bank << " degrees at " << speed << " m/s";
            car.GetObject().Destroy();
            slab.GetObject().Destroy();
            RunFrames();
        }
}

} // namespace
