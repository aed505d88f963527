// A car without looks that carries every tuner, over small catalogues.
#pragma once

#include "Engine/Assets/Assets.h"
#include "Engine/Multiplayer/NetView.h"
#include "Tuning/Customizer/VehicleUpgradeCustomizerManager.h"
#include "Tuning/Tuners/GlassTuner.h"
#include "Tuning/Tuners/PaintTuners.h"
#include "Tuning/Tuners/PaintType.h"
#include "Tuning/Tuners/SmokePaintTuner.h"
#include "Tuning/Tuners/StickersTuner.h"
#include "Tuning/Tuners/VariantTuners.h"
#include "Tuning/Tuners/WheelbaseTuner.h"
#include "Tuning/TuningController.h"
#include "Vehicle/VehicleAssembly.h"

namespace TunedCar {

inline constexpr const char* KEY = "Car";
// This must match the name "Test" that Fill passes to the TuningController. If only one of them
// changes, the tests write their records under a key the controller does not read.
inline constexpr const char* PREFERENCE = "TuningController_Test";
inline constexpr Color RED{1, 0, 0}, BLUE{0, 0, 1};
// These values are indices into the list that Register puts in the PaintTypeManager, so both must
// keep the same order.
enum PaintTypes { PLAIN, CHAMELEON, SHIFT };

// Every such renderer starts with the same material.
inline MeshRenderer& AddPanel(Object& object) {
    // Two cars keep different paints although both start from "Raw", so this material is only a
    // starting point and not the one a tuner colours.
    return object.Add<MeshRenderer>(
        nullptr, Assets::Shared<Material>("Raw", [] { return MakeMaterial({}); }));
}

// Sold in red.
inline void Fill(Object& car) {
    car.Add<NetView>();
    VehicleController& controller = AssembleVehicle(car, {});
    // A kinematic body is not moved by gravity or contacts, so the car stays put without any
    // ground under it.
    controller.Body().SetKinematic(true);
    Object &body = car.AddChild("Body"), &outside = car.AddChild("Outside"),
           &inside = car.AddChild("Inside"), &smoke = car.AddChild("Tyre smoke");
    body.Add<PaintDetail>(AddPanel(body), "Main");
    outside.Add<GlassDetail>(AddPanel(outside));
    inside.Add<GlassDetail>(AddPanel(inside), true);
    smoke.Add<SmokePaintDetail>(smoke.Add<ParticleEmitter>(ParticleEmitter::Smoke()), "Demo");

    auto& paint = car.Add<PaintTuner>("", "Main");
    // A car without a stored record wears this red. A record that leaves the paint out resets the
    // tuner instead, which turns the body white.
    paint.holder = {RED, PLAIN};
    // The order of this list is the order of the entries in the saved record, which a test
    // compares as text.
    car.Add<TuningController>(
        "Test", std::vector<Ref<ITuner>>{
                    paint, car.Add<WheelPaintTuner>("", "Rim"), car.Add<SmokePaintTuner>(""),
                    car.Add<GlassTuner>(""),
                    car.Add<PartTuner>("", "Wing", car, std::vector<std::string>{"Wing0", "Wing1"}),
                    car.Add<WheelsTuner>("", "Main", controller),
                    car.Add<StickersTuner>("", "Decal"), car.Add<WheelbaseTuner>("")});
    car.Add<LoadoutApplier>(controller, "Test");
    car.Add<VehicleUpgradeCustomizerManager>();
}

// Must run before anything is instantiated under KEY, since the car's parts, wheels and paint
// types are looked up from here.
inline void Register() {
    Assets::RegisterTemplate(KEY, Fill, Assets::Use::Networked);
    for (const char* key : {"Wing0", "Wing1"})
        Assets::RegisterTemplate(
            key, [](Object& wing) { wing.Add<PaintDetail>(AddPanel(wing), "Main"); });
    for (const char* key : {"Wheel0", "Wheel1"})
        Assets::RegisterTemplate(
            key, [](Object& wheel) { wheel.Add<WheelPaintDetail>(AddPanel(wheel), "Rim"); });
    // Without a renderer, a decal can be counted and placed but has no material to check.
    Assets::RegisterTemplate("Decal", [](Object&) {});
    Assets::RegisterTemplate("Demo", [](Object& demo) {
        demo.Add<SmokePaintDetail>(demo.Add<ParticleEmitter>(ParticleEmitter::Smoke()));
    });
    Assets::Register<WheelsContainer>(WheelsContainer::ASSET_KEY, [] {
        return std::make_shared<WheelsContainer>(WheelsContainer{{"Wheel0", "Wheel1"}});
    });
    Assets::Register<PaintTypeManager>(PaintTypeManager::ASSET_KEY, [] {
        using Distortion = PaintType::ColorDistortion;
        // Each type has its own metallic value, so a test can tell from the material alone which
        // type was applied.
        return std::make_shared<PaintTypeManager>(
            PaintTypeManager{{{.Metallic = 0.1f},
                              {.Metallic = 0.2f, .Distortion = Distortion::Chameleon},
                              {.Metallic = 0.3f, .Distortion = Distortion::Shift}}});
    });
}

// Returns the renderer's own material and not a copy, so comparing two addresses shows whether two
// parts share one.
inline const Material& MaterialOf(const Object& car, std::string_view child) {
    const Object* object = car.FindChild(child);
    if (!object)
        throw std::runtime_error("The car has no " + std::string(child));
    return *object->Require<MeshRenderer>().material;
}

} // namespace TunedCar
