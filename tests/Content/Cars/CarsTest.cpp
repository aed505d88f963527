#include "Content/Cars/Cars.h"

#include "App/Vehicles.h"
#include "Content/Sounds/Sounds.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Render/MeshRenderer.h"
#include "Support/EngineTest.h"
#include "Support/LogCapture.h"
#include "Support/Slabs.h"
#include "Tuning/Tuners/VariantTuners.h"
#include "Tuning/TuningController.h"
#include "Vehicle/VehicleController.h"

namespace {

class CarsTest : public EngineTest {
protected:
    CarsTest() {
        RegisterSounds();
        RegisterCars();
    }

    // Every mesh is sound, and within reach of a car that stands on the ground.
    static void ExpectSoundModel(const Object& car) {
        for (const MeshRenderer* renderer : car.GetAllInChildren<MeshRenderer>()) {
            SCOPED_TRACE(renderer->GetObject().Parent()->Name() + "/" + renderer->material->name);
            const Bounds bounds = renderer->WorldBounds();
            // Without a nickname the plate is blank.
            if (bounds.IsEmpty() && renderer->GetObject().Name() == "Name plate")
                continue;
            const Bounds room{car.Position() + Vec3(-1.3f, -0.03f, -2.8f),
                              car.Position() + Vec3(1.3f, 2.4f, 2.8f)};
            EXPECT_TRUE(room.Contains(bounds.min) && room.Contains(bounds.max));
            for (const MeshPtr& mesh : {renderer->GetMesh(), renderer->farMesh})
                EXPECT_TRUE(
                    !mesh || std::ranges::all_of(mesh->Data().vertices, [](const Vertex& v) {
                        return IsFinite(v.position) && std::abs(glm::length(v.normal) - 1) < 0.01f;
                    }));
        }
    }

    LogCapture log;
};

TEST_F(CarsTest, TheCatalogueFindsCarsByName) {
    const Vehicles& cars = Vehicles::Instance();
    EXPECT_EQ(cars.GetVehiclePrice(0), 0);
    EXPECT_EQ(cars.GetIndexByName(cars.vehiclesNames[2]), 2);
    EXPECT_EQ(cars.GetByName(cars.vehiclesNames[2]), cars.vehicles[2]);
    EXPECT_EQ(cars.GetFakeByName(cars.vehiclesNames[2]), cars.fakeVehicles[2]);
    EXPECT_EQ(cars.GetIndexByName("Tractor"), -1);
    EXPECT_FALSE(cars.GetByName("Tractor") || cars.GetFakeByName("Tractor"));
}

TEST_F(CarsTest, EveryCarStandsOnItsWheelsAndDrivesOff) {
    Lay(FlatSlab(100, 600));
    for (const std::string& key : Vehicles::Instance().vehicles) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(Assets::IsNetworked(key));
        Object& car = *Assets::Instantiate(key);
        RunFor(1.5);
        EXPECT_NEAR(car.Position().y, 0, 0.01);
        ExpectSoundModel(car);
        auto& controller = car.Require<VehicleController>();
        controller.inputOverride = DriveInputs{.throttle = 1};
        RunFor(4);
        EXPECT_GT(controller.Speed(), 20);
        EXPECT_GT(car.Up().y, 0.99);
        car.Destroy();
        RunFrames();
    }
    EXPECT_EQ(log.Errors(), 0);
}

TEST_F(CarsTest, EveryPartAndWheelFitsEveryCar) {
    for (const std::string& key : Vehicles::Instance().vehicles) {
        SCOPED_TRACE(key);
        Object& car = *Assets::Instantiate(key);
        for (PartTuner* tuner : car.GetAllInChildren<PartTuner>()) {
            for (int i = 0; i < tuner->PartsCount(); ++i) {
                tuner->Apply(i, false);
                const Object* part = car.FindChild(tuner->parts[size_t(i)]);
                EXPECT_TRUE(part && part->GetInChildren<MeshRenderer>()) << tuner->parts[size_t(i)];
                ExpectSoundModel(car);
            }
        }
        WheelsTuner& wheels = *car.GetInChildren<WheelsTuner>();
        for (int i = 0; i < wheels.WheelsCount(); ++i) {
            wheels.Apply(i, false);
            ExpectSoundModel(car);
        }
        for (const Ref<ITuner>& tuner : car.Require<TuningController>().GetTuners())
            EXPECT_FALSE(tuner->VisualName().empty());
    }
    EXPECT_EQ(log.Errors(), 0);
}

TEST_F(CarsTest, ADisplayModelSharesItsCarsMeshesAndDoesNotDrive) {
    const Vehicles& cars = Vehicles::Instance();
    for (size_t i = 0; i < cars.vehicles.size(); ++i) {
        const Object& display = *Assets::Instantiate(cars.fakeVehicles[i]);
        const Object& car = *Assets::Instantiate(cars.vehicles[i] + "Model");
        ExpectSoundModel(display);
        EXPECT_FALSE(display.GetInChildren<Rigidbody>());
        EXPECT_EQ(display.FindChild("Paint")->Require<MeshRenderer>().GetMesh(),
                  car.FindChild("Paint")->Require<MeshRenderer>().GetMesh());
    }
    EXPECT_EQ(log.Errors(), 0);
}

} // namespace
