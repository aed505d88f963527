#include "Race/Car/AirController.h"

#include "App/ProjectKeys.h"
#include "Support/DrivingTest.h"

namespace {

using CarAirControl::AirController;

class AirControllerTest : public DrivingTest {
protected:
    static VehicleController& AddStuntCar(const Pose& pose, float speed = 0) {
        VehicleController& car = AddCar(pose, speed);
        car.GetObject().Add<AirController>(car, AirController::STUNT_CAR);
        return car;
    }
};

TEST_F(AirControllerTest, EachInputTurnsTheCarAboutItsOwnAxis) {
    struct Case {
        DriveInputs inputs;
        bool inversed;
        Vec3 axis;
    };
    const Case cases[] = {
        {{.throttle = 1}, false, Axis::RIGHT},
        {{.brake = 1}, false, -Axis::RIGHT},
        {{.throttle = 1}, true, -Axis::RIGHT},
        {{.steer = 1}, false, -Axis::FORWARD},
        {{.steer = 1, .handbrake = 0.3f}, false, Axis::UP},
    };
    float x = 0;
    for (const Case& one : cases) {
        ProjectKeys::inversedAir = one.inversed;
        VehicleController& car = AddStuntCar({{x += 20, 0, 0}});
        car.inputOverride = one.inputs;
        RunFor(0.2);
        EXPECT_GT(glm::dot(car.Body().AngularVelocity(), one.axis), 0.5f) << ToString(one.axis);
    }
}

TEST_F(AirControllerTest, AHeldPedalTurnsAFlipInAboutTwoSeconds) {
    VehicleController& car = AddStuntCar({});
    car.inputOverride = {.brake = 1};
    float turned = 0;
    ASSERT_TRUE(RunUntil([&] {
        turned -= car.Body().AngularVelocity().x * float(FRAME_SECONDS);
        return turned >= 2 * PI;
    }));
    EXPECT_NEAR(Time::Now(), 2, 0.2);
}

TEST_F(AirControllerTest, AJumpWithTheThrottleHeldStillLands) {
    LayField();
    float x = 0;
    for (const float slope : {8.0f, 15.0f, 25.0f})
        for (const float speed : {20.0f, 50.0f}) {
            const Quat rise = AngleAxis(-slope, Axis::RIGHT);
            Lay(FlatSlab(10, 20), Pose{{x += 30, 0, 15}, rise} * Pose{{0, 0, 10}});
            VehicleController& car = AddStuntCar({{x, 0, 0}}, speed);
            car.inputOverride = {.throttle = 1};
            ASSERT_TRUE(RunUntil([&] { return car.AirTime() > 0.5f; }));
            ASSERT_TRUE(RunUntil([&] { return car.IsGrounded(); }));
            EXPECT_GT(car.Body().WorldPose().Up().y, 0.97f) << slope << " " << speed;
            RunFor(0.5);
            EXPECT_GT(car.Speed(), 0.8f * speed) << slope << " " << speed;
            car.GetObject().Destroy();
        }
}

TEST_F(AirControllerTest, SteeringRollsACarOffItsRoof) {
    LayField();
    VehicleController& car = AddStuntCar({{0, 1.4f, 0}, AngleAxis(180, Axis::FORWARD)});
    RunFor(2);
    ASSERT_LT(car.Body().WorldPose().Up().y, -0.9f);
    car.inputOverride = {.steer = 1};
    EXPECT_TRUE(RunUntil([&] { return std::ranges::all_of(car.Wheels(), &Wheel::IsGrounded); }, 3));
}

} // namespace
