/*
 * Runs a driver in a second process and watches the copy of its car here, for three ways of
 * syncing over a good and a poor network. The driver bends, stops and teleports, while this side
 * joins late through a relay and measures how evenly the copy moves and where it ends up. A folder
 * on disk and then room properties hand the turn from one side to the other, so their order must
 * match on both sides.
 */
#include "Engine/Assets/Assets.h"
#include "Race/Sync/CarNetworkSync.h"
#include "Race/Sync/Ferrow/FerrowCar.h"
#include "Support/LossyRelay.h"
#include "Support/OnlineTest.h"
#include "Support/Slabs.h"
#include "Vehicle/VehicleAssembly.h"
#include "Vehicle/VehicleScene.h"

namespace {

enum class Sync { Plain, Ferrow, FerrowForCars };

struct Case {
    const char* name;
    Sync sync;
    LossyRelay::Conditions network;
};

constexpr LossyRelay::Conditions POOR{.delay = 0.15, .jitter = 0.03, .loss = 0.05};
constexpr Vec3 FAR_AWAY{500, 0.3f, 500};

class RemoteCar : public OnlineTest, public testing::WithParamInterface<Case> {
protected:
    RemoteCar() {
        Lay(FlatSlab(4000, 4000));
        Assets::RegisterTemplate("Car", FillCar, Assets::Use::Networked);
    }

    static void FillCar(Object& object) {
        object.Add<NetView>();
        VehicleController& car = AssembleVehicle(object, {});
        // Both processes run the same case, so the car and its copy get the same kind of sync.
        switch (GetParam().sync) {
        case Sync::Plain: object.Add<CarNetworkSync>(car); break;
        case Sync::Ferrow: object.Add<Ferrow::FerrowCar>(); break;
        case Sync::FerrowForCars:
            object.Add<Ferrow::FerrowCar>(Ferrow::FerrowSettings::ForCars());
            break;
        }
    }

    static bool Has(const char* key) { return Network::RoomProperties().Has(key); }

    // Five seconds of a bend at full throttle, a stop, and a teleport.
    void Drive() {
        ASSERT_TRUE(EnterRoom("ann"));
        auto& car = Network::Instantiate("Car", {0, 0.3f, 0})->Require<VehicleController>();
        // The other player is not in the room yet and cannot read its properties, so a folder
        // tells it that the room is open and the car is there.
        std::filesystem::create_directory(dataFolder / "open");
        // Driving starts only when the watcher is ready, or part of the bend would go unmeasured.
        ASSERT_TRUE(PlayUntil([] { return Has("watching"); }));
        car.inputOverride = DriveInputs{.throttle = 1, .steer = 0.3f};
        const double brakeAt = Time::Now() + 5;
        ASSERT_TRUE(PlayUntil([&] { return Time::Now() > brakeAt; }));
        car.inputOverride = DriveInputs{.brake = 1};
        ASSERT_TRUE(PlayUntil([&] { return car.Speed() < 2; }));
        car.inputOverride = DriveInputs{};
        const double settledAt = Time::Now() + 1.5;
        ASSERT_TRUE(PlayUntil([&] { return Time::Now() > settledAt; }));
        Network::SetRoomProperties({{"stopped", car.Body().Position()}});

        // The teleport has to wait until the stopping place has been compared, since it takes the
        // car away from there.
        ASSERT_TRUE(PlayUntil([] { return Has("checked"); }));
        // A car of the game hears of a transport; the other is moved by its own call.
        if (GetParam().sync == Sync::Ferrow)
            car.GetObject().Require<Ferrow::FerrowCar>().teleportAnyObject(FAR_AWAY, {}, Vec3(1));
        else
            VehicleScene::Transport(&car, {FAR_AWAY}, {});
        ASSERT_TRUE(PlayUntil([] { return Network::Players().size() == 1; }));
    }
};

} // namespace

TEST_P(RemoteCar, FollowsSmoothlyForALateJoiner) {
    ChildProcess driver = OtherPlayer([this] { Drive(); });
    // The relay stands between this player and the server, so the delay and loss act on the
    // watcher's connection.
    const LossyRelay relay(server.address, GetParam().network);
    ASSERT_TRUE(PlayUntil([&] { return std::filesystem::exists(dataFolder / "open"); }));
    ASSERT_TRUE(EnterRoom("bob", relay.Entrance()));
    ASSERT_TRUE(PlayUntil([] { return Object::Find<VehicleController>() != nullptr; }));
    const VehicleController& copy = *Object::Find<VehicleController>();
    const Object& object = copy.GetObject();
    Network::SetRoomProperties({{"watching", true}});

    // A jerk is the change, from one frame to the next, of the way covered in a frame.
    std::vector<float> jerks;
    Vec3 position = object.Position();
    Vec3 stride;
    float throttle = 0;
    float speed = 0;
    ASSERT_TRUE(PlayUntil([&] {
        // The exchange returns the old position and stores the new one, which gives the way
        // covered since the last frame.
        const Vec3 newStride = object.Position() - std::exchange(position, object.Position());
        // Frames in which the copy hardly moves are left out. Their tiny jerks would fill the list
        // and make the usual one look better than it is.
        if (glm::length(newStride) > 0.05f)
            jerks.push_back(glm::distance(newStride, stride));
        stride = newStride;
        throttle = std::max(throttle, copy.inputs.throttle);
        speed = std::max(speed, copy.Speed());
        return Has("stopped");
    }));
    const Vec3 stopped = Network::RoomProperties().Get<Vec3>("stopped").value();
    // Makes sure that there was something to measure: a car that hardly drove would give a smooth
    // but empty result.
    ASSERT_GT(glm::length(stopped), 30);
    ASSERT_GT(jerks.size(), 150u);
    std::sort(jerks.begin(), jerks.end());
    // Nine tenths of the jerks are no larger than about this one; of 200 it is the one at index
    // 180. A single larger one, as after a lost state, does not fail the test, and the largest is
    // only recorded.
    const float usualJerk = jerks[jerks.size() * 9 / 10];
    RecordProperty("jerk", fmt::format("{:.3f} {:.3f} off {:.2f}", usualJerk, jerks.back(),
                                       glm::distance(object.Position(), stopped)));
    // Jumping from state to state would make it more than a metre.
    EXPECT_LT(usualJerk, 0.15f);
    EXPECT_GT(throttle, 0.99f);
    // Wheels, engine and skids go by it. A copy that is only put in place stands still to them.
    if (GetParam().sync != Sync::Ferrow) {
        EXPECT_GT(speed, 10);
    }
    EXPECT_TRUE(copy.externalController && !copy.canControl);
    // The copy runs behind the real car, so it gets time to arrive at the stopping place.
    EXPECT_TRUE(PlayUntil([&] { return glm::distance(object.Position(), stopped) < 0.5f; }));

    Network::SetRoomProperties({{"checked", true}});
    EXPECT_TRUE(PlayUntil([&] { return glm::distance(object.Position(), FAR_AWAY) < 1; }));
    Network::Disconnect();
    EXPECT_EQ(driver.Wait(), 0);
}

// The first argument is empty, so the suite has no prefix, and the last takes each test's name
// from its case. Cases without POOR use the default conditions.
INSTANTIATE_TEST_SUITE_P(
    , RemoteCar,
    testing::Values(Case{"Plain", Sync::Plain}, Case{"PlainPoorNetwork", Sync::Plain, POOR},
                    Case{"Ferrow", Sync::Ferrow}, Case{"FerrowPoorNetwork", Sync::Ferrow, POOR},
                    Case{"FerrowForCars", Sync::FerrowForCars},
                    Case{"FerrowForCarsPoorNetwork", Sync::FerrowForCars, POOR}),
    [](const auto& info) { return info.param.name; });
