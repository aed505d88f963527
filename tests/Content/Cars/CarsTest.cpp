/*
 * Builds every registered car and checks its meshes, driving, tuning parts, display model, dents
 * and stickers. The fixture registers sounds and cars, and most tests then walk the vehicle list
 * by key, so a new car is covered as soon as it is in that list. Two helpers carry the geometry:
 * one checks each mesh of a car, the other measures how far a point lies from the drawn surface.
 * The log is captured from the start, so an error raised while a car is built or used fails the
 * test at its end.
 */
#include "Content/Cars/Cars.h"

#include "App/Vehicles.h"
#include "Content/Sounds/Sounds.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Render/Decal.h"
#include "Engine/Render/MeshRenderer.h"
#include "Platform/Prefs.h"
#include "Race/Damage/VehicleDamage.h"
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
            // The box is 2.6 m wide, 5.6 m long and reaches from 3 cm below the ground to 2.4 m
            // above. It lies along the world's axes, so the car must not have turned before this
            // is called.
            const Bounds room{car.Position() + Vec3(-1.3f, -0.03f, -2.8f),
                              car.Position() + Vec3(1.3f, 2.4f, 2.8f)};
            EXPECT_TRUE(room.Contains(bounds.min) && room.Contains(bounds.max));
            // The far mesh may be missing, and a missing mesh passes. A normal that is not a
            // number fails, because the comparison with it is false.
            for (const MeshPtr& mesh : {renderer->GetMesh(), renderer->farMesh})
                EXPECT_TRUE(
                    !mesh || std::ranges::all_of(mesh->Data().vertices, [](const Vertex& v) {
                        return IsFinite(v.position) && std::abs(glm::length(v.normal) - 1) < 0.01f;
                    }));
        }
    }

    // How far behind `from` the first front of the car's meshes lies along the ray, other than
    // the name's own. Negative when it lies in front.
    static std::optional<float> SurfaceBehind(const Object& car, Vec3 from, Vec3 direction) {
        // The ray starts this far outside, so that a surface in front of the point is met too. A
        // hit at 0.32 gives 0.02 behind the point, and one at 0.25 gives -0.05, in front of it.
        constexpr float FROM_OUTSIDE = 0.3f;
        std::optional<float> nearest;
        for (const MeshRenderer* renderer : car.GetAllInChildren<MeshRenderer>()) {
            const Object& object = renderer->GetObject();
            if (object.Name() == "Name plate")
                continue;
            // Mesh data is in its object's own space, so the ray is brought there for each
            // renderer in turn.
            const Ray ray{object.PointToLocal(from - direction * FROM_OUTSIDE),
                          object.DirectionToLocal(direction)};
            if (const auto hit = renderer->GetMesh()->Data().Raycast(ray, 1))
                if (!nearest || hit->distance - FROM_OUTSIDE < *nearest)
                    nearest = hit->distance - FROM_OUTSIDE;
        }
        return nearest;
    }

    LogCapture log;
};

TEST_F(CarsTest, TheCatalogueFindsCarsByName) {
    const Vehicles& cars = Vehicles::Instance();
    EXPECT_EQ(cars.GetVehiclePrice(0), 0);
    // The lists of names, cars and display models run in parallel: one index must find the same
    // car in all three.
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
        // The car needs time to settle on its springs before its height is measured.
        RunFor(1.5);
        EXPECT_NEAR(car.Position().y, 0, 0.01);
        ExpectSoundModel(car);
        auto& controller = car.Require<VehicleController>();
        controller.inputOverride = DriveInputs{.throttle = 1};
        RunFor(4);
        EXPECT_GT(controller.Speed(), 20);
        // An upward part above 0.99 means that the car leans by less than about 8 degrees.
        EXPECT_GT(car.Up().y, 0.99);
        car.Destroy();
        // The frame lets the destroyed car go before the next one appears in the same place.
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
                // Each tuner leaves its last part on, so the parts of later tuners, and the
                // wheels, are checked together with those. No frame is run, so the car needs no
                // ground.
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
        // Compares pointers: both models must hold the very same mesh, not an equal copy.
        EXPECT_EQ(display.FindChild("Paint")->Require<MeshRenderer>().GetMesh(),
                  car.FindChild("Paint")->Require<MeshRenderer>().GetMesh());
    }
    EXPECT_EQ(log.Errors(), 0);
}

TEST_F(CarsTest, ThePlatesNameStaysOnThePlateAsItIsDented) {
    Lay(FlatSlab(100, 100));
    struct Blow {
        Vec2 at;    // on the plate, in metres from its centre
        Vec3 force; // in the name's space: +z is into the car
    };
    // The blows add up, as the car is repaired only after the last one: first straight into the
    // middle, then slantwise towards two opposite corners.
    const Blow blows[] = {
        {{0, 0}, {0, 0, 20}},
        {{-0.2f, -0.05f}, {6, 4, 25}},
        {{0.25f, 0.05f}, {-8, -5, 30}},
    };
    for (const std::string& key : Vehicles::Instance().vehicles) {
        SCOPED_TRACE(key);
        Object& car = *Assets::Instantiate(key);
        auto& damage = car.Require<CarDamage::VehicleDamage>();
        // The dents need the damage to be set up, which takes some frames after the car is made.
        ASSERT_TRUE(RunUntil([&] { return damage.IsInitialized(); }));
        const Object& name = *car.FindChild("Name plate");
        const Pose rest = name.LocalPose();
        for (const Blow& blow : blows) {
            damage.ApplyDamage(name.PointToWorld(Vec3(blow.at, 0)),
                               name.DirectionToWorld(blow.force));
            // Nine points over 40 by 6 cm of the name. They are turned into world space after each
            // blow, since the name has moved by then.
            for (const float x : {-0.2f, 0.0f, 0.2f})
                for (const float y : {-0.03f, 0.0f, 0.03f}) {
                    const std::optional<float> behind =
                        SurfaceBehind(car, name.PointToWorld({x, y, 0}), name.Forward());
                    ASSERT_TRUE(behind);
                    // Not covered, nor left standing in the air as the plate goes in.
                    EXPECT_GT(*behind, 0);
                    EXPECT_LT(*behind, 0.05f);
                }
        }
        // A plate that never gave way would pass the checks above as well, so the name must have
        // moved by more than 2 cm.
        EXPECT_GT(glm::distance(name.LocalPosition(), rest.position), 0.02f);
        damage.Repair();
        EXPECT_LT(glm::distance(name.LocalPosition(), rest.position), 1e-5f);
        EXPECT_LT(AngleBetween(name.LocalRotation(), rest.rotation), 0.01f);
        car.Destroy();
        RunFrames();
    }
    EXPECT_EQ(log.Errors(), 0);
}

// Some cars are sold with stickers: they lie on the flank, within the reach of their picture, and
// stay there as the flank is dented in.
TEST_F(CarsTest, StickersLieOnTheirCarsFlanksAndFollowItsDents) {
    Lay(FlatSlab(100, 100));
    int carsWithStickers = 0;
    for (const std::string& key : Vehicles::Instance().vehicles) {
        SCOPED_TRACE(key);
        Object& car = *Assets::Instantiate(key);
        auto& damage = car.Require<CarDamage::VehicleDamage>();
        ASSERT_TRUE(RunUntil([&] { return damage.IsInitialized(); }));
        const std::vector<Decal*> decals = car.GetAllInChildren<Decal>();
        // Adds one for a car with any stickers, however many it has.
        carsWithStickers += !decals.empty();
        for (const Decal* decal : decals) {
            const Object& sticker = decal->GetObject();
            // Half the depth of the picture's box, from its middle to either end. With a depth of
            // 0.2 m the reach is 0.1 m: the sticker may start 2.5 cm from the surface on either
            // side, and after the blow the surface must be less than 5 cm behind it.
            const float reach = decal->size.z / 2;
            const auto depth = [&] {
                return SurfaceBehind(car, sticker.Position(), sticker.Forward());
            };
            ASSERT_TRUE(depth());
            EXPECT_LT(std::abs(*depth()), reach / 4);
            // Taken just before this sticker's own blow, because earlier blows on the same car are
            // not repaired and may have moved it already.
            const Vec3 rest = sticker.Position();
            damage.ApplyDamage(sticker.Position(), sticker.Forward() * 30.0f);
            // Well within the picture's reach, and not in front of it.
            ASSERT_TRUE(depth());
            EXPECT_GT(*depth(), 0);
            EXPECT_LT(*depth(), reach / 2);
            EXPECT_GT(glm::distance(sticker.Position(), rest), 0.02f);
        }
        car.Destroy();
        RunFrames();
    }
    // Without this, the test would pass with no stickers at all, as the inner loop would never
    // run.
    EXPECT_GE(carsWithStickers, 2);
    EXPECT_EQ(log.Errors(), 0);
}

// A record kept before the car had stickers holds none, or no entry for them at all: the car still
// wears its own, and a record saved now leaves them to the car's file.
TEST_F(CarsTest, ARecordFromBeforeStickersKeepsTheCarsOwn) {
    const std::string key = "Bruiser";
    // The record has to be stored before the car is made, so that the car finds it while it starts
    // up. The count is taken after two frames and the car is removed again, which lets the next
    // call start afresh.
    const auto stickersOn = [&](const TuningHolder& record) {
        Prefs::SetString(TuningController::PREFS_KEY + key, record.ToJson());
        Object& car = *Assets::Instantiate(key);
        RunFrames(2);
        const size_t count = car.GetAllInChildren<Decal>().size();
        car.Destroy();
        RunFrames();
        return count;
    };
    TuningHolder record;
    record.tuners = {{"MainPaint", R"({"r":200,"g":30,"b":30,"r2":200,"g2":30,"b2":30,"t":0})"}};
    EXPECT_EQ(stickersOn(record), 2u);
    // Now the record has an entry for stickers, but with an empty list. It must give the same two
    // as a record without the entry.
    record.tuners.push_back({"MStkr", R"({"v":[]})"});
    EXPECT_EQ(stickersOn(record), 2u);

    Object& car = *Assets::Instantiate(key);
    RunFrames(2);
    car.Require<TuningController>().Save();
    // Each tuner's data is a JSON text inside the record's JSON, hence the backslashes before the
    // quotes. The saved list is empty although the car wears two stickers.
    EXPECT_NE(Prefs::GetString(TuningController::PREFS_KEY + key).find(R"({\"v\":[]})"),
              std::string::npos);
    EXPECT_EQ(log.Errors(), 0);
}

} // namespace
