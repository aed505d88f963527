/*
 * Drives complete cars over simple ground and checks the motion that comes out: speed, grip,
 * contact and rest. The EveryCar tests run once for each entry in CARS, so a change in handling
 * has to hold for the default, a low fast car and a tall heavy one. The VehicleTest cases use a
 * default car for input, surfaces, transport, smoke and extreme suspension settings. Inputs come
 * from inputOverride, except where the keys themselves are tested.
 */
#include "Core/Json.h"
#include "Platform/Input.h"
#include "Support/DrivingTest.h"
#include "Support/Near.h"
#include "Vehicle/Customization.h"
#include "Vehicle/Effects/TyreTrail.h"
#include "Vehicle/VehicleHooks.h"
#include "Vehicle/VehicleScene.h"
#include "Vehicle/VehicleSettings.h"

namespace {

constexpr Handling::Drive REAR = Handling::Drive::Rear;

// The corners of what the cars' table may ask for.
const Handling CARS[] = {
    {},
    {.mass = 1400,
     .length = 4.6f,
     .width = 2,
     .height = 1.1f,
     .centerOfMassHeight = 0.35f,
     .topSpeed = 75,
     .acceleration = 15,
     .drive = REAR,
     .grip = 2.5f,
     .downforce = 1.5f,
     .suspensionTravel = 0.15f,
     .suspensionFrequency = 2.6f},
    {.mass = 2400,
     .length = 5.2f,
     .width = 2,
     .height = 2,
     .centerOfMassHeight = 0.7f,
     .wheelbase = 3.2f,
     .wheelRadius = 0.45f,
     .drive = REAR,
     .grip = 1.7f,
     .suspensionTravel = 0.32f,
     .suspensionFrequency = 1.5f},
};

// The parameter is an index into CARS.
class EveryCar : public DrivingTest, public testing::WithParamInterface<int> {
protected:
    const Handling& handling = CARS[GetParam()];
};
// The end is not included, so this gives 0, 1 and 2. A car added to CARS is tested only if the 3
// grows with it.
INSTANTIATE_TEST_SUITE_P(Cars, EveryCar, testing::Range(0, 3));

TEST_P(EveryCar, RestsWithoutCreepOrJitterEvenOnASlope) {
    for (const float slope : {0.0f, 15.0f}) {
        // The second patch lies 150 m away, pitched by 15 degrees and rolled by 7.5. The car is
        // placed with the same pose, so it starts flat on the surface.
        const Pose ground{{slope * 10, 0, 0}, FromEuler({slope, 30, slope / 2})};
        Lay(FlatSlab(20, 20), ground);
        const Rigidbody& body = AddCar(ground, 0, handling).Body();
        RunFor(2);
        const Vec3 settled = body.Position();
        EXPECT_TRUE(Near(settled, ground.position, 0.03f));
        for (int step = 0; step < 500; ++step) {
            RunFrames();
            // Checked in each frame, because a car that trembles on the spot would pass a
            // comparison of positions alone.
            ASSERT_LT(glm::length(body.Velocity()) + glm::length(body.AngularVelocity()), 0.003f);
        }
        // Slow creep is caught here: 0.1 mm is allowed on the level and 15 mm on the slope.
        EXPECT_TRUE(Near(body.Position(), settled, slope == 0 ? 1e-4f : 0.015f));
    }
}

TEST_P(EveryCar, ReachesTopSpeedAndCrossesSeamsAtItWithoutAHop) {
    // With a gap at each seam that a ray can fall into.
    const MeshPtr slab = FlatSlab(10, 10);
    // The 200 slabs stretch for about 2 km. Even at 75 m/s, the 16 s of acceleration use less than
    // 1.2 km of it.
    for (int i = 0; i < 200; ++i)
        Lay(slab, {{0, 0, 10.05f * float(i)}});
    VehicleController& car = AddCar({}, 0, handling);
    car.inputOverride = {.throttle = 1};
    RunFor(16);
    EXPECT_NEAR(car.Speed(), handling.topSpeed, 0.7f);
    // Gears count from 0, so the top one is one less than their number.
    EXPECT_EQ(car.drivetrain.gear, handling.gears - 1);
    for (int step = 0; step < 250; ++step) {
        RunFrames();
        ASSERT_TRUE(std::ranges::all_of(car.Wheels(), &Wheel::IsGrounded));
        // A wheel that drops into a seam or is kicked by its edge would show as vertical speed.
        ASSERT_LT(std::abs(car.Body().Velocity().y), 0.02f);
    }
    EXPECT_NEAR(car.Body().Position().x, 0, 0.1f);
}

TEST_P(EveryCar, CoastsThroughALoopKeepingItsEnergy) {
    constexpr float RADIUS = 20, SHIFT = 12;
    Lay(LoopTrack(RADIUS, SHIFT, 10));
    for (const float entry : {35.0f, 55.0f}) {
        VehicleController& car = AddCar({{0, 0, -5}}, entry, handling);
        float angle = 0;
        for (int step = 0; angle < 360; ++step) {
            // The loop ends only at 360 degrees, so a car that stalls has to fail here instead of
            // running for ever.
            ASSERT_LT(step, 400);
            FollowLoop(car, RADIUS, SHIFT, angle);
            RunFrames();
            // The centre of mass starts above the road, so its height at rest is taken off to get
            // the climb.
            const float climbed = car.Body().WorldCenterOfMass().y - handling.centerOfMassHeight;
            // Speed left when height is paid for with motion alone; GRAVITY.y is negative. With
            // gravity at 9.81, a car that enters at 35 m/s and has climbed 20 m may have √(1225 -
            // 392), about 28.9 m/s.
            const float allowed = std::sqrt(entry * entry + 2 * Physics::GRAVITY.y * climbed);
            // Losing up to 15 percent is accepted, but gaining more than 1 percent would mean that
            // the contacts push the car.
            ASSERT_GT(Speed(car), 0.85f * allowed) << entry << " m/s, at " << angle;
            ASSERT_LT(Speed(car), 1.01f * allowed);
            ASSERT_TRUE(car.IsGrounded());
        }
        car.GetObject().Destroy();
        RunFrames();
    }
}

TEST_P(EveryCar, LandsATenMetreDropOnItsWheelsWithoutABounce) {
    LayField();
    float x = 0;
    for (const Vec3& tilt : {Vec3(0), Vec3(30, 0, 0), Vec3(-20, 0, 60)}) {
        // The cars stay where they land, so each is dropped 20 m further along.
        VehicleController& car = AddCar({{x += 20, 10, 0}, FromEuler(tilt)}, 0, handling);
        ASSERT_TRUE(RunUntil([&] { return car.IsGrounded(); }));
        // The first contact may come from a single wheel; the others get a tenth of a second to
        // follow.
        RunFor(0.1);
        for (int step = 0; step < 75; ++step) {
            RunFrames();
            ASSERT_TRUE(std::ranges::all_of(car.Wheels(), &Wheel::IsGrounded));
            // The origin is at ground level when the car stands, so this limits a rebound to 2 cm.
            ASSERT_LT(car.Body().Position().y, 0.02f);
        }
        EXPECT_TRUE(Near(car.Body().WorldPose().Up(), Axis::UP, 0.01f));
    }
}

TEST_P(EveryCar, DoesNotPassThroughASlabAtAHundredMetresASecond) {
    Lay(FlatSlab(400, 400, 0.2f));
    // Wheels, nose, roof and flank first, and from every distance within a step.
    for (const Vec3& attitude : {Vec3(0), Vec3(90, 0, 0), Vec3(0, 0, 180), Vec3(20, 0, 90)})
        for (float height = 8; height < 10; height += 0.13f) {
            VehicleController& car = AddCar({{0, height, 0}, FromEuler(attitude)}, 0, handling);
            car.Body().SetVelocity({0, -100, 0});
            // The slab is reached in about a tenth of a second. The rest of the time lets a car
            // that broke through fall well below it.
            RunFor(0.6);
            ASSERT_GT(car.Body().WorldCenterOfMass().y, 0.2f) << ToString(attitude) << height;
            car.GetObject().Destroy();
            RunFrames();
        }
}

TEST_P(EveryCar, TurnsInQuicklyAndComesStraightAgainAtAnySpeed) {
    LayField();
    for (const float speed : {12.0f, 30.0f, handling.topSpeed}) {
        VehicleController& car = AddCar({{speed * 10, 0, 0}}, speed, handling);
        car.inputOverride = {.throttle = 0.3f, .steer = 1};
        RunFor(0.3);
        // Yaw rate is curvature times speed. The car must come within a quarter of it after 0.3 s.
        const float promised = handling.CurvatureAt(car.Speed()) * car.Speed();
        EXPECT_NEAR(car.Body().AngularVelocity().y, promised, 0.25f * promised);
        // Full lock to one side and then the other is where a car would break away or tip over. An
        // up vector of 0.99 allows a lean of about 8 degrees.
        for (const float steer : {-1.0f, 1.0f, -1.0f}) {
            car.inputOverride->steer = steer;
            RunFor(0.7);
            EXPECT_LT(SlideAngle(car), 10);
            EXPECT_GT(car.Body().WorldPose().Up().y, 0.99f);
        }
        car.inputOverride->steer = 0;
        RunFor(0.6);
        EXPECT_NEAR(car.Body().AngularVelocity().y, 0, 0.03f);
        car.GetObject().Destroy();
    }
}

TEST_P(EveryCar, DriftsOnTheHandbrakeWithoutSpinning) {
    LayField();
    VehicleController& car = AddCar({}, 30, handling);
    car.inputOverride = {.throttle = 1, .steer = 1, .handbrake = 1};
    RunFor(2);
    // Less than 20 degrees would be ordinary cornering, and more than 50 the start of a spin.
    EXPECT_GT(SlideAngle(car), 20);
    EXPECT_LT(SlideAngle(car), 50);
    EXPECT_GT(Speed(car), 25);
    // Replacing all inputs lets go of the handbrake and the steering at the same moment, and the
    // car must straighten by itself.
    car.inputOverride = {.throttle = 1};
    RunFor(0.8);
    EXPECT_LT(SlideAngle(car), 2);
}

using VehicleTest = DrivingTest;

TEST_F(VehicleTest, KeysDriveOnlyThePlayersCarAndTheBrakeReverses) {
    LayField();
    // Only the first car is registered with the scene, so the parked one must not react to the
    // keys.
    VehicleController &car = AddCar(), &parked = AddCar({{20, 0, 0}});
    VehicleScene::Register(car);
    Input::Feed(KeyEvent{Key::W});
    Input::Feed(KeyEvent{Key::Right});
    RunFrames(2);
    EXPECT_GT(car.inputs.steer, 0);
    // A key is fully on at once, yet steering builds up over time: after two frames it is still
    // below a tenth.
    EXPECT_LT(car.inputs.steer, 0.1f);
    Input::Feed(KeyEvent{Key::Right, false});
    RunFor(2);
    EXPECT_GT(car.Speed(), 15);
    EXPECT_LT(Speed(parked), 0.01f);

    Input::Feed(KeyEvent{Key::W, false});
    Input::Feed(KeyEvent{Key::Down});
    RunFor(0.5);
    EXPECT_EQ(car.inputs.brake, 1);
    RunFor(3);
    // The same key first brakes and then, once the car has stopped, drives it backwards. The
    // throttle then reads 1, with the direction at -1.
    EXPECT_LT(car.Speed(), -8);
    EXPECT_EQ(car.drivetrain.direction, -1);
    EXPECT_EQ(car.inputs.throttle, 1);
}

TEST_F(VehicleTest, SnowLengthensTheWayToAStop) {
    MeshCollider& field = LayField();
    const auto brakingDistance = [&](float x) {
        VehicleController& car = AddCar({{x, 0, 0}}, 30);
        car.inputOverride = {.brake = 1};
        // Stops at 1.5 m/s rather than at zero. The car starts at z = 0, so its z is the braking
        // distance.
        EXPECT_TRUE(RunUntil([&] { return car.Body().Velocity().z < 1.5f; }));
        return car.Body().Position().z;
    };
    const float dry = brakingDistance(0);
    field.material = PhysicsMaterials::SNOW;
    // The first car is still standing at x = 0, so this one brakes in a lane 20 m away.
    EXPECT_GT(brakingDistance(20), 1.8f * dry);
}

TEST_F(VehicleTest, GlancesOffAWallAndKeepsMostOfItsSpeed) {
    LayField();
    const MeshPtr wall = FlatSlab(2, 6);
    // Thirty slabs on edge make a wall 180 m long at x = 5, with joints that the car must not
    // catch on.
    for (int i = 0; i < 30; ++i)
        Lay(wall, {{5, 0, 6.0f * float(i)}, AngleAxis(90, Axis::FORWARD)});
    VehicleController& car = AddCar({{}, AngleAxis(15, Axis::UP)}, 45);
    RunFor(2);
    EXPECT_LT(car.Body().Position().x, 4.2f);
    EXPECT_GT(car.Speed(), 38);
    // 0.98 is within about 11 degrees of the wall's direction, so the car must have turned from
    // its initial 15 to run along it.
    EXPECT_GT(car.Body().WorldPose().Forward().z, 0.98f);
}

TEST_F(VehicleTest, RidesOnAMovingPlatform) {
    Object& deck = Object::Create("Deck");
    // The box is centred half its height down, which puts its top at the deck's origin, where the
    // car stands.
    deck.Add<BoxCollider>(Vec3(8, 1, 8), Vec3(0, -0.5f, 0));
    auto& platform = deck.Add<Rigidbody>(Rigidbody::Setup{.kinematic = true});
    VehicleController& car = AddCar();
    for (float time = 0; time < 4; time += 0.02f) {
        // The cosine starts with no speed, so the deck does not jerk away from under the car.
        platform.MoveTo(Vec3(4, 2, 3) * (1 - std::cos(time)));
        RunFrames();
    }
    EXPECT_TRUE(Near(car.Body().Position(), platform.Position(), 0.1f));
}

TEST_F(VehicleTest, TransportTurnsOrResetsTheMotionAndThenAnnouncesItself) {
    // Notes where the car is at the time of the call, which shows that the announcement comes
    // after the move.
    struct Witness : Component, TransportListener {
        void OnTransported() override { seenAt.push_back(GetObject().Position()); }
        std::vector<Vec3> seenAt;
    };
    LayField();
    VehicleController& car = AddCar({}, 40);
    const auto& seenAt = car.GetObject().Add<Witness>().seenAt;
    RunFor(0.5);
    const float speed = Speed(car);

    VehicleScene::Transport(&car, {{50, 0, 0}, AngleAxis(90, Axis::UP)},
                            VehicleScene::Motion::Keep);
    // The whole speed now points along +x, because the car was turned by 90 degrees and its motion
    // with it.
    EXPECT_TRUE(Near(car.Body().Velocity(), {speed, 0, 0}, 0.2f));
    VehicleScene::Transport(&car, {{0, 1.5f, 9}}, VehicleScene::Motion::Reset);
    RunFrames(3);
    // With its motion reset the car has hardly begun to fall after three frames; two seconds later
    // it stands on the ground.
    EXPECT_TRUE(Near(car.GetObject().Position(), {0, 1.5f, 9}));
    EXPECT_EQ(car.drivetrain.gear, 0);
    RunFor(2);
    EXPECT_TRUE(Near(car.GetObject().Position(), {0, 0, 9}, 0.02f));
    // One announcement for each transport, in order.
    EXPECT_EQ(seenAt, (std::vector<Vec3>{{50, 0, 0}, {0, 1.5f, 9}}));
}

TEST_F(VehicleTest, ASkidSmokesOnlyWhileTheSettingIsOn) {
    LayField();
    for (const bool smoke : {true, false}) {
        VehicleSettings::smoke = smoke;
        VehicleController& car = AddCar({{smoke ? 100 : 0, 0, 0}}, 30);
        const auto& puffs = car.Wheels()[3]->GetObject().Require<TyreTrail>().Smoke().Particles();
        RunFor(0.5);
        // Rolling freely must give no smoke, whatever the setting, so the puffs below come from
        // the locked wheels.
        EXPECT_TRUE(puffs.empty());
        car.inputOverride = {.handbrake = 1};
        RunFor(0.5);
        EXPECT_EQ(!puffs.empty(), smoke);
    }
    EXPECT_TRUE(Object::Find<SkidMarks>());
}

TEST_F(VehicleTest, StaysOnItsWheelsWhateverTheSuspensionIsSetTo) {
    using namespace Customization;
    LayField();
    float x = 0;
    // Negative, huge and, for the spring, not-a-number values make twelve combinations. Each car
    // is dropped from 1 m, and the setters must turn the values into something that carries it.
    for (const float spring : {-1.0f, 1e30f, NAN})
        for (const float damper : {-1.0f, 1e30f})
            for (const float distance : {-1.0f, 1e30f}) {
                VehicleController& car = AddCar({{x += 10, 1, 0}});
                for (const Axle axle : {Axle::Front, Axle::Rear}) {
                    SetSuspensionSpring(car, axle, spring);
                    SetSuspensionDamper(car, axle, damper);
                    SetSuspensionDistance(car, axle, distance);
                }
                RunFor(8);
                EXPECT_LT(Speed(car), 0.05f) << spring << " " << damper << " " << distance;
                EXPECT_TRUE(Near(car.Body().Position(), {x, 0, 0}, 0.3f));
                car.GetObject().Destroy();
            }
}

TEST(Handling, ReadsWhatIsGivenAndRefusesWhatCannotDrive) {
    const Handling read = Handling::FromJson(Json::parse(R"({"topSpeed": 70, "drive": "all"})"));
    EXPECT_EQ(read.topSpeed, 70);
    EXPECT_EQ(read.drive, Handling::Drive::All);
    // A field that the JSON leaves out keeps its default.
    EXPECT_EQ(read.mass, Handling().mass);
    // No mass, no gears and an unknown drive each have to throw rather than fall back to a
    // default.
    for (const char* bad : {R"({"mass": 0})", R"({"gears": 0})", R"({"drive": "left"})"})
        EXPECT_THROW(Handling::FromJson(Json::parse(bad)), JsonTypeError) << bad;
}

} // namespace
