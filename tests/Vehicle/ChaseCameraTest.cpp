/*
 * Runs a ChaseCamera behind real cars and checks where it stands and looks, not how it gets there.
 * The camera gets its car through VehicleScene::Register, so that call comes before the frames
 * that are measured.
 */
#include "Vehicle/Cameras/ChaseCamera.h"
#include "Engine/Render/Camera.h"
#include "Support/DrivingTest.h"
#include "Vehicle/VehicleScene.h"

namespace {

class ChaseCameraTest : public DrivingTest {
protected:
    Object& eye = Object::Create("Camera");
    Camera& camera = eye.Add<Camera>();
    ChaseCamera& chase = eye.Add<ChaseCamera>();
};

TEST_F(ChaseCameraTest, FollowsThroughALoopWithoutAJerkAndStaysInsideIt) {
    constexpr float RADIUS = 15, SHIFT = 12;
    Lay(LoopTrack(RADIUS, SHIFT, 10));
    for (const float speed : {32.0f, 70.0f}) {
        VehicleController& car = AddCar({{0, 0, -5}}, speed);
        VehicleScene::Register(car);
        RunFrames();
        // FollowLoop moves the angle on, which is what ends this loop.
        for (float angle = 0; angle < 360;) {
            const Quat before = eye.Rotation();
            FollowLoop(car, RADIUS, SHIFT, angle);
            RunFrames();
            // The car's own turn in one frame, in degrees. The camera may turn at most half as
            // fast again, so a sudden swing fails.
            const float carTurn = speed / RADIUS * float(FRAME_SECONDS) * RAD_TO_DEG;
            ASSERT_LT(AngleBetween(before, eye.Rotation()), 1.5f * carTurn);
            ASSERT_TRUE(camera.Sees(car.GetObject().Position(), 0));
            // Measured from the loop's centre, at a height of RADIUS: the camera must stay within
            // 14 m of it, a metre inside the track. The first 40 degrees are exempt.
            const Vec2 fromHub(eye.Position().y - RADIUS, eye.Position().z);
            ASSERT_TRUE(angle < 40 || glm::length(fromHub) < RADIUS - 1) << angle;
        }
        car.GetObject().Destroy();
    }
}

TEST_F(ChaseCameraTest, ComesInFrontOfAWallAndLooksBackOnRequest) {
    LayField();
    // Stands the slab upright 3.5 m behind the car, where the camera would otherwise go.
    Lay(FlatSlab(20, 20), {{0, 0, -3.5f}, AngleAxis(90, Axis::RIGHT)});
    VehicleScene::Register(AddCar());
    RunFor(1);
    EXPECT_GT(eye.Position().z, -3.2f);
    chase.lookBack = true;
    RunFor(1);
    EXPECT_GT(eye.Position().z, 4);
    EXPECT_LT(eye.Forward().z, -0.9f);
}

TEST_F(ChaseCameraTest, SwingsBackAfterADragOnlyWithAutoTurn) {
    LayField();
    VehicleScene::Register(AddCar({}, 30));
    for (const bool autoTurn : {true, false}) {
        ChaseCamera::AutoTurn = autoTurn;
        RunFrames();
        // Dividing by the orbit speed makes the drag turn the view by 90 degrees, so a forward x
        // of 1 means it stayed sideways.
        chase.Orbit({90 / ChaseCamera::OrbitSpeed.x, 0});
        RunFor(4);
        EXPECT_NEAR(eye.Forward().x, autoTurn ? 0 : 1, 0.03f);
    }
}

} // namespace
