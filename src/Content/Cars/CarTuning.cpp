/*
 * Equips a car with its tuners and registers the assets that they choose from.
 * RegisterTuningAssets provides the wheels with their pictures, the paint types, the sticker and
 * the sample of smoke, while AddTuners sets each tuner to what the design is sold with and hands
 * them all to one TuningController. The two halves meet only through string keys, so a key has to
 * be changed on both sides.
 */
#include "Content/Cars/CarTuning.h"

#include "Content/Cars/CarModel.h"
#include "Content/Cars/CarTables.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Decal.h"
#include "Engine/Render/Renderer.h"
#include "Race/Damage/DentFollower.h"
#include "Tuning/Customizer/VehicleUpgradeCustomizerManager.h"
#include "Tuning/Tuners/GlassTuner.h"
#include "Tuning/Tuners/LightingAnchor.h"
#include "Tuning/Tuners/PaintTuners.h"
#include "Tuning/Tuners/PaintType.h"
#include "Tuning/Tuners/SmokePaintTuner.h"
#include "Tuning/Tuners/StickersTuner.h"
#include "Tuning/Tuners/VariantTuners.h"
#include "Tuning/Tuners/WheelbaseTuner.h"
#include "Tuning/TuningController.h"
#include "Vehicle/Effects/TyreTrail.h"
#include "Vehicle/VehicleController.h"

namespace {

// Names both the sticker's template and its texture, which are kept apart by their kind.
constexpr const char* STICKER_KEY = "Sticker";
constexpr const char* DEMO_SMOKE_KEY = "DemoSmoke";
constexpr Color BARE_RIM = Color::Hex(0xE8ECF2);
constexpr int PICTURE_SIZE = 192;
constexpr float STICKER_GAP = 0.02f; // in front of the paint

std::shared_ptr<PaintTypeManager> LoadPaintTypes() {
    using Distortion = PaintType::ColorDistortion;
    const std::map<std::string, Distortion> distortions{{"none", Distortion::None},
                                                        {"chameleon", Distortion::Chameleon},
                                                        {"shift", Distortion::Shift}};
    auto manager = std::make_shared<PaintTypeManager>();
    // A row without a distortion counts as "none", but an unknown word or another missing field
    // throws. The values are listed in the order of the type's members.
    for (const Json& row : ReadCarTable("paints"))
        manager->Types.push_back(
            {row.at("name"), row.at("smoothness"), row.at("coat"), row.at("metallic"),
             row.at("darken"), distortions.at(row.value("distortion", "none")), row.at("price")});
    return manager;
}

// Without a display the picture is blank.
TexturePtr PhotographWheel(const std::string& key) {
    Object& studio = Object::Create("Wheel studio");
    Assets::Instantiate(key, &studio);
    // The camera below sees only this layer, which keeps the rest of the scene out of the picture.
    studio.SetLayer(Layer::MapPreview);
    // Turned to the sun, and far from anything else that is being photographed.
    studio.SetLocalPose({{0, 2000, 0}, AngleAxis(150, Axis::UP)});

    Object& tripod = studio.AddChild("Camera", {{2.1f, 0.15f, 0.75f}});
    tripod.LookAt(studio.Position());
    auto& camera = tripod.Add<Camera>();
    camera.SetEnabled(false);
    // The camera stands about 2.24 m from the wheel, so this angle frames a square of some 0.77 m
    // there. A larger wheel would be cut off.
    camera.fieldOfView = 19.5f;
    camera.layers = Layer::MapPreview;
    camera.background = Colors::CLEAR;
    std::optional<Image> picture = Renderer::Photograph(camera, IVec2(PICTURE_SIZE));

    // Switched off first, so the wheel cannot appear in the next picture, taken at the same spot,
    // even if its destruction is put off.
    studio.SetActive(false);
    studio.Destroy();
    return MakeTexture(std::move(picture).value_or(Image(1, 1)), Texture::PICTURE);
}

// A white roundel with a dark ring and an orange star.
TexturePtr PaintSticker() {
    constexpr int SIZE = 128;
    Image image(SIZE, SIZE);
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            // Maps pixel centres to -1..1, so the first of 128 lies at -0.992 and radius 1 touches
            // the middle of each side.
            const Vec2 point = (Vec2(x, y) + 0.5f) * (2.0f / SIZE) - 1.0f;
            const float radius = glm::length(point);
            // From the nearest of the star's five tips.
            const float turn = std::abs(std::remainder(std::atan2(point.x, -point.y), 2 * PI / 5));
            // One unit is 64 pixels, so the result climbs from 0 to 1 over the last pixel inside
            // `reach`, which smooths the edges.
            const auto within = [&](float reach) { return Clamp01((reach - radius) * SIZE / 2); };
            Color color = Lerp(Color::Hex(0x121826), Colors::WHITE, within(0.82f));
            // The straight edge of a star in polar form: it reaches 0.71 at a tip, where turn is
            // 0, and 0.27 in a notch, where turn is 36 degrees. The sine's angle stays between 18
            // and 54 degrees, so it never divides by zero.
            color = Lerp(color, Color::Hex(0xFF7A1A), within(0.22f / std::sin(turn + PI / 10)));
            image.Set(x, y, color.WithAlpha(within(0.96f)));
        }
    }
    return MakeTexture(std::move(image), Texture::PICTURE);
}

void FillSticker(Object& sticker) {
    constexpr float SIZE = 0.46f;
    sticker.Add<Decal>(Assets::Shared<Texture>(STICKER_KEY, PaintSticker), Vec3(SIZE),
                       CarFindComponent::FindCarRoot(sticker));
    // The flank is found where the car's outline says it is, within a few centimetres.
    sticker.Add<CarDamage::DentFollower>(Vec2(SIZE * 0.6f), STICKER_GAP + 0.06f, 0.12f);
}

// Just off each flank, facing into the car.
std::vector<Sticker> StickersOf(const CarDesign& design) {
    const BodyDesign& body = design.body;
    std::vector<Sticker> stickers;
    for (const Vec2 place : design.stickers) {
        const float z = place.x, height = place.y;
        // The height as a share of the flank at this z: 0.55 between a bottom of 0.2 and a
        // shoulder of 0.9 gives 0.5. The flank's spline then tells how much of the half width is
        // left there.
        const float up = InverseLerp(body.bottom.At(z), body.shoulder.At(z), height);
        const float x = body.halfWidth.At(z) * body.flank.At(up) + STICKER_GAP;
        // Each place yields two stickers, the left one first. The yaw is opposite to the side, so
        // that both look inward.
        for (const float side : {-1.0f, 1.0f})
            stickers.push_back({.pos = {side * x, height, z}, .rot = {0, -side * 90, 0}});
    }
    return stickers;
}

void FillDemoSmoke(Object& smoke) {
    ParticleEmitter::Setup setup = ParticleEmitter::Smoke();
    setup.rate = 9;
    smoke.Add<SmokePaintDetail>(smoke.Add<ParticleEmitter>(setup));
}

} // namespace

void AddTuners(VehicleController& controller, const CarDesign& design) {
    Object& car = controller.GetObject();
    car.AddChild("Lighting anchor", {{0, design.handling.height / 2, 0}}).Add<LightingAnchor>();
    // Inactive trails are included, or those that are switched off now would miss the smoke's
    // colour later.
    for (const TyreTrail* trail : car.GetAllInChildren<TyreTrail>(Inactive::Include))
        trail->Smoke().GetObject().Add<SmokePaintDetail>(trail->Smoke(), DEMO_SMOKE_KEY);

    // On an object of their own, to keep the search for a car's other components short.
    Object& tuners = car.AddChild("Tuners");
    tuners.Add<PaintTuner>("tuning.paint", BODY_PAINT).holder = {design.paint, 0};
    tuners.Add<WheelsTuner>("tuning.wheels", "Main", controller).holder.i = design.wheel;
    tuners.Add<WheelPaintTuner>("tuning.rimPaint", RIM_PAINT).holder = {
        ColorHolder::From(design.rimPaint)};
    for (const PartSlot& slot : PART_SLOTS) {
        // In the order of the variants, so that a key's position is the variant's number.
        std::vector<std::string> keys;
        for (size_t i = 0; i < slot.variants.size(); ++i)
            keys.push_back(PartKey(design, slot, i));
        tuners.Add<PartTuner>(slot.title, slot.name, car.AddChild(slot.name), keys);
    }
    tuners.Add<GlassTuner>("tuning.glass").holder.v = STOCK_TINT;
    tuners.Add<WheelbaseTuner>("tuning.stance");
    tuners.Add<SmokePaintTuner>("tuning.smoke");
    tuners.Add<StickersTuner>("tuning.stickers", STICKER_KEY, StickersOf(design));

    // Gathered after the tuners above have been added; one added below this line would not reach
    // the controller.
    const std::vector<ITuner*> all = tuners.GetAllInChildren<ITuner>(Inactive::Include);
    car.Add<TuningController>(design.name, std::vector<Ref<ITuner>>(all.begin(), all.end()));
    car.Add<LoadoutApplier>(controller, design.name);
    tuners.Add<VehicleUpgradeCustomizerManager>();
}

void RegisterTuningAssets(const std::vector<WheelDesign>& wheels) {
    const auto container = std::make_shared<WheelsContainer>();
    for (const WheelDesign& wheel : wheels) {
        const std::string key = wheel.name + "Wheel";
        // The wheel is copied into the recipe, which may run long after the caller's list is gone.
        Assets::RegisterTemplate(key, [wheel](Object& model) { AddWheel(model, wheel, BARE_RIM); });
        // PhotographWheel instantiates the template of the same key, so that one has to be
        // registered by the time the picture is taken.
        Assets::Register<Texture>(key, [key] { return PhotographWheel(key); });
        // Both lists grow together and in the catalogue's order, which is what a design's wheel
        // number refers to.
        container->wheels.push_back(key);
        container->wheelSprites.push_back(key);
    }
    Assets::Register<WheelsContainer>(WheelsContainer::ASSET_KEY,
                                      [container] { return container; });
    Assets::Register<PaintTypeManager>(PaintTypeManager::ASSET_KEY, LoadPaintTypes);
    Assets::RegisterTemplate(STICKER_KEY, FillSticker);
    Assets::RegisterTemplate(DEMO_SMOKE_KEY, FillDemoSmoke);
}
