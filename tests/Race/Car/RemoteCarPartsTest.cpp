#include "Engine/Assets/Assets.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Render/Camera.h"
#include "Race/Car/CarHorn.h"
#include "Race/Car/CarLOD.h"
#include "Race/Sync/CarNetworkSync.h"
#include "Race/Sync/Ferrow/FerrowCar.h"
#include "Support/OnlineTest.h"
#include "Support/Slabs.h"
#include "Vehicle/VehicleAssembly.h"
#include "Vehicle/VehicleScene.h"

namespace {

// Whether the car is replayed, or carried by its driver's inputs.
class RemoteCarParts : public OnlineTest, public testing::WithParamInterface<bool> {
protected:
    RemoteCarParts() {
        Lay(FlatSlab(4000, 4000));
        Assets::RegisterTemplate("Car", FillCar, Assets::Use::Networked);
    }

    static void FillCar(Object& object) {
        object.Add<NetView>();
        VehicleController& car = AssembleVehicle(object, {});
        if (GetParam())
            object.Add<Ferrow::FerrowCar>(Ferrow::FerrowSettings::ForCars());
        else
            object.Add<CarNetworkSync>(car);
        const auto horn = std::make_shared<Sound>(1.0, Sound::MONO, [](std::span<float>) {});
        object.Add<CarHorn>(object.Add<AudioSource>(horn));
        object.Add<CarLOD>(car, CarLOD::Setup{.carSize = 4});
    }

    static bool Has(const char* key) { return Network::RoomProperties().Has(key); }
};

TEST_P(RemoteCarParts, TheHornIsHeardEverywhereAndAFarCopyRestsUntilItIsNearAgain) {
    ChildProcess driver = OtherPlayer([this] {
        ASSERT_TRUE(EnterRoom("ann"));
        auto& car = Network::Instantiate("Car", {0, 0.3f, 0})->Require<VehicleController>();
        VehicleScene::Register(car);
        ASSERT_TRUE(PlayUntil([] { return Has("listening"); }));
        CarHornManager::Horn();
        EXPECT_TRUE(car.GetObject().Require<AudioSource>().IsPlaying());
        ASSERT_TRUE(PlayUntil([] { return Network::Players().size() == 1; }));
    });
    ASSERT_TRUE(EnterRoom("bob"));
    ASSERT_TRUE(PlayUntil([] { return Object::Find<VehicleController>() != nullptr; }));
    VehicleController& copy = *Object::Find<VehicleController>();
    const AudioSource& horn = copy.GetObject().Require<AudioSource>();
    Object& camera = Object::Create("Camera");
    camera.Add<Camera>();
    camera.SetPosition({0, 2, -8});
    RunFrames();
    EXPECT_FALSE(horn.IsPlaying());
    Network::SetRoomProperties({{"listening", true}});
    EXPECT_TRUE(PlayUntil([&] { return horn.IsPlaying(); }));

    const auto frozen = [&] {
        return copy.Body().IsKinematic() && !copy.IsEnabled() &&
               std::ranges::none_of(copy.Wheels(), &Wheel::collides);
    };
    EXPECT_FALSE(frozen());
    camera.SetPosition({0, 2, -300});
    EXPECT_TRUE(PlayUntil(frozen, 2));
    camera.SetPosition({0, 2, -8});
    EXPECT_TRUE(PlayUntil([&] { return !copy.Body().IsKinematic() && copy.IsEnabled(); }, 2));
    Network::Disconnect();
    EXPECT_EQ(driver.Wait(), 0);
}

INSTANTIATE_TEST_SUITE_P(, RemoteCarParts, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Replayed" : "Plain"; });

} // namespace
