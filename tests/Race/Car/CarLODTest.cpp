#include "Race/Car/CarLOD.h"

#include "Engine/Render/Camera.h"
#include "Support/DrivingTest.h"

namespace {

class CarLODTest : public DrivingTest {
protected:
    CarLODTest() {
        LayField();
        camera.SetLocalPose({{0, 0.5f, -10}});
    }

    // A car of 4 m with one object in each group, seen from `metres` behind.
    CarLOD& SeenFrom(float metres) {
        camera.SetPosition({0, 0.5f, -metres});
        RunFrames();
        return lod;
    }

    Object& camera = Object::Create("Camera");
    Camera& lens = camera.Add<Camera>();
    VehicleController& car = AddCar();
    CarLOD& lod = car.GetObject().Add<CarLOD>(car, CarLOD::Setup{.carSize = 4});
    std::array<Object*, 3> groups{&car.GetObject().AddChild("Near"),
                                  &car.GetObject().AddChild("Mid-range"),
                                  &car.GetObject().AddChild("Always")};
};

TEST_F(CarLODTest, TheLevelFollowsTheHeightOnScreenAndShowsTheGroupsOfIt) {
    for (int index = 0; index < 3; ++index)
        lod.AddToLod(index, *groups[size_t(index)]);
    struct Case {
        float metres;
        int level;
    };
    // The levels change at about 10.42 m and 25.26 m.
    for (const Case one : {Case{10, 0}, Case{20, 1}, Case{30, 2}, Case{10.3f, 0}, Case{10.6f, 1},
                           Case{25.1f, 1}, Case{25.4f, 2}}) {
        SeenFrom(one.metres);
        EXPECT_EQ(lod.ActiveLOD(), one.level) << one.metres;
        for (int index = 0; index < 3; ++index)
            EXPECT_EQ(groups[size_t(index)]->IsActiveSelf(), index >= one.level)
                << one.metres << " group " << index;
    }
    EXPECT_NEAR(SeenFrom(10).ScreenSpaceHeight(), 0.363f, 0.001f);
    EXPECT_EQ(CarLOD::LevelFor(0.15f), 1);
}

TEST_F(CarLODTest, AnObjectAddedLaterTakesTheLevelAtTheNextFrame) {
    SeenFrom(30);
    lod.AddToLod(0, *groups[0]);
    EXPECT_TRUE(groups[0]->IsActiveSelf());
    RunFrames();
    EXPECT_FALSE(groups[0]->IsActiveSelf());
}

TEST_F(CarLODTest, ThePlayersOwnCarKeepsItsPhysicsFarAway) {
    SeenFrom(200);
    ASSERT_EQ(lod.ActiveLOD(), 2);
    EXPECT_FALSE(car.Body().IsKinematic());
    EXPECT_TRUE(car.IsEnabled());
    for (const Wheel* wheel : car.Wheels())
        EXPECT_TRUE(wheel->collides && !wheel->simplified && !wheel->alignsModel &&
                    !wheel->leavesSkidMarks);
    SeenFrom(20);
    for (const Wheel* wheel : car.Wheels())
        EXPECT_TRUE(wheel->alignsModel && !wheel->leavesSkidMarks);
}

} // namespace
