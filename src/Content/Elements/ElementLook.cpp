/*
 * Supplies what elements have in common: a palette of coloured materials and a store of track
 * models by key. Both go through Assets, so a thousand equal roads share one mesh and the same
 * materials. The pick box is separate from these, and gives the editor something to hit.
 */
#include "Content/Elements/ElementLook.h"

#include "Content/Track/TrackLook.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Physics/Collider.h"
#include "Map/Elements/ConstructorOnly.h"

using namespace MapConstructor::Elements;

namespace {

using namespace TrackColors;

// In the order of Hue.
constexpr std::pair<const char*, Color> COLORS[] = {
    {"Orange", ORANGE},
    {"Red", RED},
    {"Yellow", YELLOW},
    {"Green", GREEN},
    {"Cyan", CYAN},
    {"Blue", BLUE},
    {"Violet", VIOLET},
    {"Pink", PINK},
    {"Lime", Color::Hex(0x9BDB2A)},
    {"White", Color::Hex(0xEEF2F8)},
    {"Grey", Color::Hex(0x8792A6)},
    {"Black", Color::Hex(0x2A2E38)},
};

// The texture covers ten metres at a scale of 1 / 10 = 0.1, so each of its panels is five metres
// wide.
constexpr float PANEL_SIZE = 10; // metres, for two panels each way

// Panels in two shades: on a plain pipe or platform, speed could not be seen.
TexturePtr Panels() {
    constexpr int SIZE = 128;
    Image image(SIZE, SIZE);
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            // Equal halves are bright and unequal ones dim: pixels (10, 10) and (100, 100) get 1,
            // and (100, 10) gets 0.91.
            const float light = (x < SIZE / 2) == (y < SIZE / 2) ? 1 : 0.91f;
            image.Set(x, y, {light, light, light});
        }
    }
    return MakeTexture(std::move(image));
}

std::shared_ptr<MaterialsSet> MixPalette() {
    auto palette = std::make_shared<MaterialsSet>();
    const TexturePtr panels = Panels();
    for (const auto& [name, color] : COLORS) {
        // A copy, so that the texture and scale set below do not reach the material it was made
        // from.
        const MaterialPtr plain = MakeMaterial(*TrackMaterial(TrackSurface::Paint, color));
        plain->texture = panels;
        plain->uvScale = Vec2(1 / PANEL_SIZE);
        palette->Materials.push_back({name, std::string("element.color.") + name, plain,
                                      TrackMaterial(TrackSurface::Kerb, color)});
    }
    return palette;
}

} // namespace

MaterialsSetPtr ElementPalette() {
    return Assets::Shared<MaterialsSet>("Element Colors", MixPalette);
}

const TrackModel& SharedModel(const std::string& key, const Shape& shape) {
    // Only the key is compared. A different shape under a known key is ignored, so whatever varies
    // a shape has to be part of its key.
    if (!Assets::Has<TrackModel>(key)) {
        Assets::Register<TrackModel>(key, [shape] {
            TrackBuilder builder;
            shape(builder);
            return std::make_shared<TrackModel>(builder.Finish());
        });
    }
    return Assets::Require<TrackModel>(key);
}

void AddPickBox(Object& object, Vec3 size, Vec3 center) {
    if (!MapConstructor::ConstructorOnly::IsInConstructor())
        return;
    Object& box = object.AddChild("Pick Box");
    // On a child, so that the element itself keeps its own layer.
    box.SetLayer(Layer::Gizmo);
    box.Add<BoxCollider>(size, center);
}
