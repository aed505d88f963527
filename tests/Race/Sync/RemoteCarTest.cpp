#include "Engine/Assets/Assets.h"
#include "Race/Sync/CarNetworkSync.h"
#include "Race/Sync/Ferrow/FerrowCar.h"
#include "Support/LossyRelay.h"
#include "Support/OnlineTest.h"
#include "Support/Slabs.h"
#include "Vehicle/VehicleAssembly.h"
#include "Vehicle/VehicleScene.h"

namespace {

struct Case {
    const char* name;
    bool ferrow;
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
        if (GetParam().ferrow)
            object.Add<Ferrow::FerrowCar>();
        else
            object.Add<CarNetworkSync>(car);
    }

    static bool Has(const char* key) { return Network::RoomProperties().Has(key); }

    // Five seconds of a bend at full throttle, a stop, and a teleport.
    void Drive() {
        ASSERT_TRUE(EnterRoom("ann"));
        auto& car = Network::Instantiate("Car", {0, 0.3f, 0})->Require<VehicleController>();
        std::filesystem::create_directory(dataFolder / "open");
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

        ASSERT_TRUE(PlayUntil([] { return Has("checked"); }));
        if (auto* ferrow = car.GetObject().Get<Ferrow::FerrowCar>())
            ferrow->teleportAnyObject(FAR_AWAY, {}, Vec3(1));
        else
            VehicleScene::Transport(&car, {FAR_AWAY}, {});
        ASSERT_TRUE(PlayUntil([] { return Network::Players().size() == 1; }));
    }
};

} // namespace

TEST_P(RemoteCar, FollowsSmoothlyForALateJoiner) {
    ChildProcess driver = OtherPlayer([this] { Drive(); });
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
    ASSERT_TRUE(PlayUntil([&] {
        const Vec3 newStride = object.Position() - std::exchange(position, object.Position());
        if (glm::length(newStride) > 0.05f)
            jerks.push_back(glm::distance(newStride, stride));
        stride = newStride;
        throttle = std::max(throttle, copy.inputs.throttle);
        return Has("stopped");
    }));
    const Vec3 stopped = Network::RoomProperties().Get<Vec3>("stopped").value();
    ASSERT_GT(glm::length(stopped), 30);
    ASSERT_GT(jerks.size(), 150u);
    std::sort(jerks.begin(), jerks.end());
    const float usualJerk = jerks[jerks.size() * 9 / 10];
    RecordProperty("jerk", fmt::format("{:.3f} {:.3f} off {:.2f}", usualJerk, jerks.back(),
                                       glm::distance(object.Position(), stopped)));
    // Jumping from state to state would make it more than a metre.
    EXPECT_LT(usualJerk, 0.15f);
    EXPECT_GT(throttle, 0.99f);
    EXPECT_TRUE(copy.externalController && !copy.canControl);
    EXPECT_TRUE(PlayUntil([&] { return glm::distance(object.Position(), stopped) < 0.5f; }));

    Network::SetRoomProperties({{"checked", true}});
    EXPECT_TRUE(PlayUntil([&] { return glm::distance(object.Position(), FAR_AWAY) < 1; }));
    Network::Disconnect();
    EXPECT_EQ(driver.Wait(), 0);
}

INSTANTIATE_TEST_SUITE_P(, RemoteCar,
                         testing::Values(Case{"Plain", false},
                                         Case{"PlainPoorNetwork", false, POOR},
                                         Case{"Ferrow", true},
                                         Case{"FerrowPoorNetwork", true, POOR}),
                         [](const auto& info) { return info.param.name; });
