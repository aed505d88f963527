/*
 * Has a second process drive a car and this one take it over while it rolls, then checks at both
 * ends that the car moves on without a jump. The two keep in step through the room: a property
 * says that the car is fast, the change of owner starts both measurements, and the number of
 * players tells the driver when to end.
 */
#include "Engine/Assets/Assets.h"
#include "Race/Sync/Ferrow/FerrowCar.h"
#include "Support/OnlineTest.h"
#include "Support/Slabs.h"
#include "Vehicle/VehicleAssembly.h"

namespace {

class FerrowOwner : public OnlineTest {
protected:
    FerrowOwner() {
        Lay(FlatSlab(4000, 4000));
        Assets::RegisterTemplate("Car", FillCar, Assets::Use::Networked);
    }

    static void FillCar(Object& object) {
        object.Add<NetView>().ownership = Ownership::Takeover;
        AssembleVehicle(object, {});
        object.Add<Ferrow::FerrowCar>(Ferrow::FerrowSettings{.isSmoothingAuthorityChanges = true});
    }

    static bool Has(const char* key) { return Network::RoomProperties().Has(key); }

    // The longest way covered in one frame until `done`.
    float LongestStride(const Object& car, const std::function<bool()>& done) {
        float longest = 0;
        Vec3 position = car.Position();
        // The condition runs once a frame and doubles as the measurement, so each call compares
        // with the position of the call before.
        EXPECT_TRUE(PlayUntil([&] {
            longest = std::max(longest, glm::distance(car.Position(), position));
            position = car.Position();
            return done();
        }));
        return longest;
    }
};

// At 15 m/s a car covers 0.3 m in a frame. Starting the copy over from a state would be metres.
constexpr float SMOOTH_STRIDE = 0.6f;

TEST_F(FerrowOwner, ACarTakenOverDrivesOnAndTheFormerOwnersCopyGlidesAfterIt) {
    ChildProcess driver = OtherPlayer([this] {
        ASSERT_TRUE(EnterRoom("ann"));
        auto& car = Network::Instantiate("Car", {0, 0.3f, 0})->Require<VehicleController>();
        car.inputOverride = DriveInputs{.throttle = 1};
        ASSERT_TRUE(PlayUntil([&] { return car.Speed() > 12; }));
        // The throttle is let go, so the car is coasting when it changes hands.
        car.inputOverride = DriveInputs{};
        Network::SetRoomProperties({{"fast", true}});
        const NetView& view = car.GetObject().Require<NetView>();
        ASSERT_TRUE(PlayUntil([&] { return !view.IsOwner(); }));
        const float atChange = car.GetObject().Position().z;
        const double until = Time::Now() + 2;
        EXPECT_LT(LongestStride(car.GetObject(), [&] { return Time::Now() > until; }),
                  SMOOTH_STRIDE);
        // A copy that stood still would pass the stride check too, so it must also have got ahead.
        EXPECT_GT(car.GetObject().Position().z, atChange + 5);
        ASSERT_TRUE(PlayUntil([] { return Network::Players().size() == 1; }));
    });
    ASSERT_TRUE(EnterRoom("bob"));
    ASSERT_TRUE(PlayUntil([] { return Has("fast"); }));
    ASSERT_TRUE(PlayUntil([] { return Object::Find<VehicleController>() != nullptr; }));
    VehicleController& car = *Object::Find<VehicleController>();
    NetView& view = car.GetObject().Require<NetView>();
    view.RequestOwnership();
    ASSERT_TRUE(PlayUntil([&] { return view.IsOwner(); }));
    // It has the speed of the last state it saw.
    EXPECT_GT(car.Speed(), 8);
    // The new owner measures for 2.5 s, longer than the driver's 2 s, and so does not leave in the
    // middle of the other measurement. The end time is fixed once, when the lambda is made.
    EXPECT_LT(LongestStride(car.GetObject(),
                            [&, until = Time::Now() + 2.5] { return Time::Now() > until; }),
              SMOOTH_STRIDE);
    Network::Disconnect();
    // The driver's own checks run in the other process and reach this one through its exit code.
    EXPECT_EQ(driver.Wait(), 0);
}

} // namespace
