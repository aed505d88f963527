/*
 * Hangs a car's visible pieces on an object as children with mesh renderers: the body, one variant
 * of a tunable part, or a wheel. Body and parts start as Panels, are split into one mesh per
 * finish by ToMeshes, and go through AddPanels, which picks the material and lets AddBehaviour
 * attach the tuning, damage and lamp components. Meshes, shells and the plate's pose are kept
 * under keys that begin with the design's name, so two designs of one name would share them.
 */
#include "Content/Cars/CarModel.h"

#include "App/Tools/RoomFacts.h"
#include "Content/Cars/Bodywork.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Ui/WorldLabel.h"
#include "Race/Car/LoadModel.h"
#include "Race/Car/MotionBlurMesh.h"
#include "Race/Damage/DentFollower.h"
#include "Race/Damage/VehicleDamage.h"
#include "Race/Respawn/RespawnCollision.h"
#include "Tuning/Tuners/GlassTuner.h"
#include "Tuning/Tuners/LightingAnchor.h"
#include "Tuning/Tuners/PaintTuners.h"
#include "Tuning/Tuners/StickersTuner.h"
#include "Vehicle/Effects/Lamp.h"

namespace {

// In metres from the camera.
constexpr float FAR_DISTANCE = 17;
constexpr float STOCK_PART_DISTANCE = 25;
constexpr float TUNED_PART_DISTANCE = 60;

using FinishMeshes = std::array<MeshPtr, FINISH_COUNT>;

Material MaterialOf(Finish finish) {
    switch (finish) {
    case Finish::Paint:
        return {.name = "Paint", .shading = Shading::Paint, .darken = 0.25f, .smoothness = 0.7f};
    case Finish::Matte: return {.name = "Matte", .smoothness = 0.3f};
    case Finish::Gloss: return {.name = "Gloss", .smoothness = 0.85f};
    case Finish::Metal: return {.name = "Metal", .metallic = 0.85f, .smoothness = 0.85f};
    case Finish::Glass:
        // The tint is the value that AddTuners also gives the glass tuner, so the glass starts out
        // as the tuner describes it.
        return {.name = "Glass",
                .shading = Shading::Glass,
                .color = Colors::BLACK.WithAlpha(STOCK_TINT),
                .smoothness = 1};
    case Finish::HeadLamp:
        return {.name = "Head lamps",
                .color = Color::Hex(0x9AA3AE),
                .emission = Color::Hex(0xFFF6E0),
                .emissionStrength = 0.9f};
    case Finish::BrakeLamp:
        return {.name = "Brake lamps",
                .color = Color::Hex(0x8A0A10),
                .emission = Color::Hex(0xFF1410),
                .emissionStrength = 0.35f};
    }
    return {};
}

MaterialPtr SharedMaterial(Finish finish) {
    const Material material = MaterialOf(finish);
    return Assets::Shared<Material>("Car/" + material.name,
                                    [material] { return MakeMaterial(material); });
}

// The colour is part of the key, so cars of one colour share a material and another colour cannot
// overwrite it.
MaterialPtr Painted(Color color) {
    const std::string key = "Car/Paint " + ToString(color.ToVec4());
    return Assets::Shared<Material>(key, [color] {
        Material paint = MaterialOf(Finish::Paint);
        paint.color = color;
        return MakeMaterial(paint);
    });
}

// Made once. `make` is not kept beyond this call, so it may hold references.
template <class T, class Make>
const T& Cached(const std::string& key, const Make& make) {
    // The value is made while the recipe is being put together, before its key is registered, so
    // `make` may itself call Cached, as AddBody's does through NearShell. The recipe then hands
    // out that one object whenever it is asked.
    if (!Assets::Has<T>(key))
        Assets::Register<T>(key, [made = std::make_shared<T>(make())] { return made; });
    return Assets::Require<T>(key);
}

// The body's near meshes use the same key, design.name. That works because assets are looked up by
// type as well as by key.
const Shell& NearShell(const CarDesign& design) {
    return Cached<Shell>(design.name, [&] { return Shell(design, Fineness::Near); });
}

FinishMeshes ToMeshes(const Panels& panels) {
    FinishMeshes meshes;
    for (size_t i = 0; i < FINISH_COUNT; ++i)
        meshes[i] = panels.Whole(Finish(i));
    return meshes;
}

// Tuners and lamps have given their renderers a material of the car's own already.
void AddGhostLook(MeshRenderer& renderer, bool isAdjusted) {
    renderer.GetObject().Add<Checkpoints::RespawnCollisionTarget>(!isAdjusted);
}

// The owner's name, printed on the rear number plate.
void AddNamePlate(Object& model, const CarDesign& design) {
    constexpr float LETTER_SIZE = 0.072f, READABLE_WITHIN = 20;
    const Pose plate =
        Cached<Pose>(design.name + "/Plate", [&] { return PlatePose(design, NearShell(design)); });
    // The shift is multiplied on the right, so its 4 mm run along the plate's own axis however the
    // plate leans.
    Object& name = model.AddChild("Name plate", plate * Pose{{0, 0, -0.004f}});
    name.Add<Ui::WorldLabel>("", Ui::WorldLabel::Style{.size = LETTER_SIZE,
                                                       .font = Ui::Font::Heading,
                                                       .color = Color::Hex(0x141824),
                                                       .outline = Colors::CLEAR,
                                                       .cullDistance = READABLE_WITHIN});
    name.Add<PlateNameText>();
    // Within the plate's rim, so that all of it finds the plate behind.
    name.Add<CarDamage::DentFollower>(PLATE_SIZE * 0.9f);
}

void AddBehaviour(MeshRenderer& renderer, Finish finish) {
    Object& object = renderer.GetObject();
    object.Add<LightingAnchorOverride>(renderer);
    object.Add<CarDamage::DamageMesh>();
    object.Add<CarMotionBlur::MotionBlurMesh>();
    // These are the four finishes that get a detail or a lamp below. The two lists have to change
    // together.
    AddGhostLook(renderer, finish == Finish::Paint || finish == Finish::Glass ||
                               finish == Finish::HeadLamp || finish == Finish::BrakeLamp);
    // The first number given to each lamp repeats the emissionStrength of its finish in
    // MaterialOf, 0.9 for head lamps and 0.35 for brake lamps. Change them as pairs.
    if (finish == Finish::Paint)
        object.Add<PaintDetail>(renderer, BODY_PAINT);
    else if (finish == Finish::Glass)
        object.Add<GlassDetail>(renderer);
    else if (finish == Finish::HeadLamp)
        object.Add<Lamp>(renderer, Lamp::Kind::Head, 0.9f, 3.0f);
    else if (finish == Finish::BrakeLamp)
        object.Add<Lamp>(renderer, Lamp::Kind::Brake, 0.35f, 4.0f);
}

// Without a far mesh, it is not drawn from afar.
void AddPanels(Object& model, const CarDesign& design, const FinishMeshes& near,
               const FinishMeshes& far, float cullDistance) {
    for (size_t i = 0; i < FINISH_COUNT; ++i) {
        // A finish that the design does not use has no mesh, and gets no object either.
        if (!near[i])
            continue;
        const auto finish = Finish(i);
        const MaterialPtr material =
            finish == Finish::Paint ? Painted(design.paint) : SharedMaterial(finish);
        auto& renderer = model.AddChild(material->name).Add<MeshRenderer>(near[i], material);
        renderer.farMesh = far[i];
        renderer.farDistance = FAR_DISTANCE;
        // A finish with a far mesh changes to it at 17 m and stays visible; one without disappears
        // at cullDistance.
        if (!far[i])
            renderer.cullDistance = cullDistance;
        renderer.castsShadow = finish == Finish::Paint || finish == Finish::Matte;
        AddBehaviour(renderer, finish);
    }
}

} // namespace

void AddBody(Object& model, const CarDesign& design) {
    const auto& near = Cached<FinishMeshes>(design.name, [&] {
        return ToMeshes(BuildBodywork(design, NearShell(design), Fineness::Near));
    });
    // This shell is dropped once the meshes are made. The near one is cached instead, because the
    // number plate and the parts are fitted to it later.
    const auto& far = Cached<FinishMeshes>(design.name + "/Far", [&] {
        return ToMeshes(BuildBodywork(design, Shell(design, Fineness::Far), Fineness::Far));
    });
    // Marks left out of the far version vanish at 17 m, exactly where the other finishes change to
    // their far meshes.
    AddPanels(model, design, near, far, FAR_DISTANCE);
    model.Add<StickerDetail>();
    AddNamePlate(model, design);

    const MeshPtr wheel =
        Assets::Shared<Mesh>("Car/Steering wheel", [] { return MakeMesh(BuildSteeringWheel()); });
    Object& steering = model.AddChild("Steering wheel", SteeringWheelPose(design));
    auto& renderer = steering.Add<MeshRenderer>(wheel, SharedMaterial(Finish::Matte));
    renderer.cullDistance = FAR_DISTANCE;
    renderer.castsShadow = false;
    steering.Add<SteerPivot>();
    AddGhostLook(renderer, false);
}

void AddPart(Object& model, const CarDesign& design, const PartSlot& slot, size_t variant) {
    const auto& meshes = Cached<FinishMeshes>(PartKey(design, slot, variant), [&] {
        Panels panels;
        // A variant outside 0..2 throws here, before anything is cached under its key.
        slot.variants.at(variant)(panels, design, NearShell(design));
        return ToMeshes(panels);
    });
    // The empty far set means that a part is never simplified, only hidden: the stock variant,
    // number 0, from 25 m and the tuned ones from 60 m.
    AddPanels(model, design, meshes, {}, variant == 0 ? STOCK_PART_DISTANCE : TUNED_PART_DISTANCE);
}

void AddWheel(Object& model, const WheelDesign& design, Color rimPaint) {
    // Tyre and rim differ only in the builder method and the material, so the method is passed as
    // a member pointer. Index 0 of the cached pair is the near mesh and index 1 the far one.
    const auto add = [&](const std::string& name, MeshData (WheelDesign::*build)(Fineness) const,
                         MaterialPtr material) -> MeshRenderer& {
        const auto& meshes = Cached<std::array<MeshPtr, 2>>(design.name + "/" + name, [&] {
            return std::array{MakeMesh((design.*build)(Fineness::Near)),
                              MakeMesh((design.*build)(Fineness::Far))};
        });
        auto& renderer = model.AddChild(name).Add<MeshRenderer>(meshes[0], std::move(material));
        renderer.farMesh = meshes[1];
        renderer.farDistance = FAR_DISTANCE;
        return renderer;
    };
    AddGhostLook(add("Tyre", &WheelDesign::Tyre, SharedMaterial(Finish::Matte)), false);
    MeshRenderer& rim = add("Rim", &WheelDesign::Rim, Painted(rimPaint));
    rim.castsShadow = false;
    AddGhostLook(rim, true);
    rim.GetObject().Add<WheelPaintDetail>(rim, RIM_PAINT);
    // One for the whole wheel, on its root, whereas each panel of the body carries its own.
    model.Add<CarMotionBlur::MotionBlurMesh>();
}
