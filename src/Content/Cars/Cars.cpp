/*
 * Turns each car design into a set of templates that build game objects, and into one entry of a
 * shared catalogue. RegisterCars loads wheels and designs, then hands each design to List and
 * RegisterTemplates. The templates' closures share ownership of a copy of the design, so they
 * outlive the loaded list. Templates and catalogue refer to one another by name, so the suffixes
 * "Model" and "Display" must stay the same wherever they are used.
 */
#include "Content/Cars/Cars.h"

#include "App/Vehicles.h"
#include "Content/Cars/CarModel.h"
#include "Content/Cars/CarTuning.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Multiplayer/NetView.h"
#include "Race/Car/AirController.h"
#include "Race/Car/CarHorn.h"
#include "Race/Car/CarLOD.h"
#include "Race/Car/CarNickname.h"
#include "Race/Car/CarSetup.h"
#include "Race/Car/LoadModel.h"
#include "Race/Car/MotionBlurMesh.h"
#include "Race/Damage/VehicleDamage.h"
#include "Race/Respawn/OutsideMap.h"
#include "Race/Respawn/RespawnCollision.h"
#include "Race/Sync/CarNetworkSync.h"
#include "Race/Sync/Ferrow/FerrowCar.h"
#include "Vehicle/Effects/GroundShadow.h"
#include "Vehicle/VehicleAssembly.h"

namespace {

// With it a car of 4 m stays in full detail to about 40 m, and is simulated to about 100 m.
constexpr float LOD_BIAS = 4;

void AddRaceComponents(VehicleController& controller, const CarDesign& design) {
    using CarAirControl::AirController;
    Object& car = controller.GetObject();
    const Handling& handling = controller.GetHandling();
    car.Add<CarSetup>(controller);
    // A replayed car gets FerrowCar in place of CarNetworkSync, so no car gets both here.
    if (design.replayed)
        car.Add<Ferrow::FerrowCar>(Ferrow::FerrowSettings::ForCars());
    else
        car.Add<CarNetworkSync>(controller);
    car.Add<Checkpoints::RespawnCollision>(Layer::CarBody | Layer::CarFullCollider);
    car.Add<Checkpoints::OutsideMap>();
    car.Add<AirController>(controller, AirController::STUNT_CAR);
    car.Add<CarDamage::VehicleDamage>();
    car.Add<CarMotionBlur::MotionBlurMeshManager>();
    // The inner Add runs first, as the horn is handed the source that it returns.
    car.Add<CarHorn>(car.Add<AudioSource>(
        Assets::Load<Sound>("Horn"), Playback{.loop = true, .spatial = true, .nearDistance = 20}));
    car.Add<CarNickname>(Ui::WorldLabel::Style{}, handling.height + 0.65f);
    // The sphere reaches past both ends of the car: for a length of 4 m its radius is 2.8 m,
    // against a half length of 2 m.
    car.Add<CarLOD>(controller, CarLOD::Setup{.carSize = handling.length,
                                              .lodBias = LOD_BIAS,
                                              .sphereCenter = {0, handling.height / 2, 0},
                                              .sphereRadius = 0.7f * handling.length});
}

// AssembleVehicle has to come before the shadow, the tuners and the race components, which all
// take the controller that it returns.
void FillCar(Object& car, const CarDesign& design) {
    car.Add<NetView>();
    VehicleController& controller = AssembleVehicle(car, design.handling);
    car.Add<GroundShadow>(controller, car.AddChild("Shadow"));
    car.Add<LoadModel>(design.name + "Model");
    AddTuners(controller, design);
    AddRaceComponents(controller, design);
}

void FillDisplay(Object& car, const CarDesign& design, const WheelDesign& wheel) {
    AddBody(car, design);
    for (const PartSlot& slot : PART_SLOTS)
        AddPart(car, design, slot, 0);
    for (const AxleDesign& axle : {design.frontAxle, design.rearAxle}) {
        for (const float side : {-1.0f, 1.0f}) {
            // The left hub is turned by half a circle, so the side of the wheel that faces out on
            // the right also faces out on the left.
            Object& hub = car.AddChild("Wheel", {{side * axle.wheelX, axle.wheelRadius, axle.z},
                                                 AngleAxis(side < 0 ? 180 : 0, Axis::UP)});
            // Width and radius scale apart: a radius a tenth above WheelDesign::RADIUS gives 1.1
            // for y and z, whatever x is.
            hub.SetLocalScale({axle.wheelWidth / WheelDesign::WIDTH,
                               Vec2(axle.wheelRadius / WheelDesign::RADIUS)});
            AddWheel(hub, wheel, design.rimPaint);
        }
    }
}

void RegisterTemplates(const std::shared_ptr<const CarDesign>& design, const WheelDesign& wheel) {
    Assets::RegisterTemplate(
        design->name, [design](Object& car) { FillCar(car, *design); }, Assets::Use::Networked);
    Assets::RegisterTemplate(design->name + "Display",
                             [design, wheel](Object& car) { FillDisplay(car, *design, wheel); });
    Assets::RegisterTemplate(design->name + "Model",
                             [design](Object& model) { AddBody(model, *design); });
    // The closures keep a reference to the slot itself, so PART_SLOTS must live as long as the
    // templates.
    for (const PartSlot& slot : PART_SLOTS)
        for (size_t i = 0; i < slot.variants.size(); ++i)
            Assets::RegisterTemplate(PartKey(*design, slot, i), [design, &slot, i](Object& part) {
                AddPart(part, *design, slot, i);
            });
}

// The lists run in parallel: one index means the same car in each, so a car has to be added to all
// of them together.
void List(Vehicles& catalogue, const CarDesign& design) {
    catalogue.vehicles.push_back(design.name);
    catalogue.fakeVehicles.push_back(design.name + "Display");
    catalogue.vehiclesNames.push_back(design.name);
    catalogue.vehiclesVisibleNames.push_back(design.name);
    catalogue.saveNames.push_back(design.name);
    catalogue.vehiclesPrices.push_back(design.price);
}

} // namespace

void RegisterCars() {
    const std::vector<WheelDesign> wheels = WheelDesign::LoadAll();
    const auto catalogue = std::make_shared<Vehicles>();
    for (const CarDesign& design : CarDesign::LoadAll()) {
        List(*catalogue, design);
        // at() throws when the design's wheel number is not in the list; a negative number becomes
        // huge as size_t and throws too.
        RegisterTemplates(std::make_shared<CarDesign>(design), wheels.at(size_t(design.wheel)));
    }
    Assets::Register<Vehicles>(Vehicles::ASSET_KEY, [catalogue] { return catalogue; });
    RegisterTuningAssets(wheels);
}
