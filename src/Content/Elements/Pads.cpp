/*
 * Dresses an object as a boost pad, a slow-down pad, a boost ring or a bounce ramp, and sets up
 * the managers they share. Each function here puts a visible model on the object first, then its
 * colliders, and last the gameplay component. The pads and the ring return that component so the
 * caller can tune it. Models, meshes and materials are fetched by string key, so objects of the
 * same look and size ask for the same asset. AddManagers has no guard against a second call, which
 * would create a second set.
 */
#include "Content/Elements/ElementLook.h"
#include "Content/Elements/Props.h"
#include "Content/Shapes/Shapes.h"
#include "Content/Track/TrackLook.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/ScreenEffects.h"
#include "Map/Motion/SyncedTime.h"
#include "Map/Pads/PadManagers.h"

namespace Props {
namespace {

using namespace MapElements;
using Shapes::At;
using Shapes::Tinted;

constexpr float PAD_LENGTH = 8;
constexpr float PAD_REACH = 2; // above the road
constexpr Color PAD_GROUND = Color::Hex(0x0B1424);

struct PadLook {
    const char* name;
    Color light;
    float sweep;  // how far the ends of a bar trail its middle, in bars
    float scroll; // bars per second
};

constexpr PadLook BOOST{"Boost", Color::Hex(0x2BE8FF), 0.7f, 2.5f};
constexpr PadLook SLOW_DOWN{"Slow Down", Color::Hex(0xFF3B3B), 0, 0};

// Draws one bar and one gap as a tile that repeats without a seam, because the pattern has a
// period of exactly one tile. One tile is therefore one bar, the unit in which PadLook gives its
// sweep and scroll.
MaterialPtr Bars(const PadLook& look) {
    constexpr int SIZE = 128;
    constexpr float BARS_PER_PAD = 3;
    Image image(SIZE, SIZE);
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            const Vec2 uv = (Vec2(x, y) + 0.5f) / float(SIZE);
            // Runs from 0 on the middle line to 1 at both edges, so the pattern is mirrored. With
            // a sweep of 0.7, a point halfway out is shifted by 0.35 of a bar, which bends the bar
            // into an arrow. A sweep of 0 leaves it straight. Beyond 0.88 the ground colour forms
            // a margin.
            const float out = 2 * std::abs(uv.x - 0.5f);
            const bool lit = out < 0.88f && glm::fract(uv.y + look.sweep * out) < 0.5f;
            image.Set(x, y, lit ? look.light : PAD_GROUND);
        }
    }
    return MakeMaterial({.shading = Shading::Unlit,
                         .texture = MakeTexture(std::move(image)),
                         .uvScale = {1, BARS_PER_PAD},
                         .uvScroll = {0, -look.scroll},
                         .overlay = true});
}

void AddPad(Object& object, const PadLook& look, float width) {
    // The key has to name everything the geometry depends on, here the look and the width, as in
    // "Boost Pad 6". The material below goes by the look's name alone, since the width does not
    // enter into its image.
    const std::string key = fmt::format("{} Pad {}", look.name, width);
    const auto border = [width, light = look.light](TrackBuilder& builder) {
        for (const float side : {-1.0f, 1.0f})
            builder.Add(TrackSurface::Glow, Tinted(Shapes::Box({0.25f, 0.16f, PAD_LENGTH}), light),
                        At({side * width / 2, 0.08f, 0}), Solidity::Decoration);
    };
    AddTrackModel(object, SharedModel(key, border), look.light);
    const auto plate = [width] { return MakeMesh(Shapes::Quad({width, PAD_LENGTH})); };
    // Lifted 4 cm so that it does not lie in the same plane as the road.
    object.AddChild("Plate", {{0, 0.04f, 0}})
        .Add<MeshRenderer>(Assets::Shared<Mesh>(key, plate),
                           Assets::Shared<Material>(look.name, [look] { return Bars(look); }))
        .castsShadow = false;
    // The box is centred at half its height, so it reaches from the road up to PAD_REACH. As a
    // trigger it notices a car without stopping it.
    object.Add<BoxCollider>(Vec3(width, PAD_REACH, PAD_LENGTH), Vec3(0, PAD_REACH / 2, 0))
        .SetTrigger();
    AddPickBox(object, {width, 0.3f, PAD_LENGTH}, {0, 0.15f, 0});
}

template <class Manager>
void AddManager(const char* sound, const ScreenEffects& effects) {
    // The sound's asset name also names the object. The volume and the audio source are arguments
    // of the outer Add, so both exist before the manager is constructed with them.
    Object& object = Object::Create(fmt::format("{} Manager", sound));
    object.Add<Manager>(object.Add<EffectVolume>(effects),
                        object.Add<AudioSource>(Assets::Load<Sound>(sound)));
}

} // namespace

void AddManagers() {
    Object::Create("Synced Time").Add<SyncedTime>();
    AddManager<BoosterManager>("Boost", {.vignette = {true, 0.6f},
                                         .chromaticAberration = {true, 0.9f},
                                         .bloom = {true, 0.8f},
                                         .vignetteColor = Color::Hex(0x0A8CB4)});
    // This is the asset name of the sound, without the space that the pad's look has in its name.
    AddManager<SlowDownManager>("SlowDown", {.vignette = {true, 0.75f},
                                             .chromaticAberration = {true, 0.5f},
                                             .bloom = {true, 0.5f},
                                             .vignetteColor = Color::Hex(0x9C0C14)});
}

Booster& AddBoostPad(Object& object, float width) {
    AddPad(object, BOOST, width);
    return object.Add<Booster>();
}

SlowDown& AddSlowDownPad(Object& object, float width) {
    AddPad(object, SLOW_DOWN, width);
    return object.Add<SlowDown>();
}

Booster& AddBoostRing(Object& object) {
    static constexpr float RADIUS = 6;
    const auto rings = [](TrackBuilder& builder) {
        // The rings narrow along the way through: radius 6.4 at z = -2, 6 in the middle and 5.6 at
        // z = 2. The turn by 90 degrees stands them upright.
        for (const float z : {-2.0f, 0.0f, 2.0f})
            builder.Add(TrackSurface::Glow,
                        Tinted(Shapes::Torus(RADIUS - z / 5, 0.25f, 40, 6), BOOST.light),
                        At({0, RADIUS, z}, {90, 0, 0}), Solidity::Decoration);
    };
    AddTrackModel(object, SharedModel("Boost Ring", rings), BOOST.light);
    // A box stands in for the round opening: 10.8 m wide, 12 m high and 4 m deep, with its
    // underside at the object's height.
    const Vec3 size(1.8f * RADIUS, 2 * RADIUS, 4), center(0, RADIUS, 0);
    object.Add<BoxCollider>(size, center).SetTrigger();
    AddPickBox(object, size, center);
    return object.Add<Booster>();
}

void AddBounceRamp(Object& object, float width) {
    static constexpr float LENGTH = 6, HEIGHT = 0.9f;
    const auto board = [width](TrackBuilder& builder) {
        // The outline is (along, up). The turn by -90 degrees about the vertical lays its first
        // axis along +z, so the ramp climbs away from the object. It is only decoration, as the
        // collision comes from the Spring child below.
        const Vec2 side[] = {{0, 0}, {LENGTH, HEIGHT}, {LENGTH, 0}};
        builder.Add(TrackSurface::Paint, Shapes::Prism(side, width), At({}, {0, -90, 0}),
                    Solidity::Decoration);
        // A negative pitch raises the far end: atan(0.9 / 6) is about 8.5 degrees. Placing the
        // rings at LENGTH / 2 along this slope keeps them on the face of the board.
        const Mat4 slope = At({}, {-std::atan(HEIGHT / LENGTH) * RAD_TO_DEG, 0, 0});
        for (const float radius : {0.5f, 1.3f, 2.1f})
            builder.Add(TrackSurface::Glow, Shapes::Torus(radius, 0.16f, 28, 4),
                        slope * At({0, 0, LENGTH / 2}, {}, {1, 0.3f, 1}), Solidity::Decoration);
    };
    AddTrackModel(object, SharedModel(fmt::format("Bounce Ramp {}", width), board),
                  TrackColors::PINK);

    // For the hulls alone: wheels would carry the car over it untouched.
    Object& spring = object.AddChild("Spring");
    spring.SetLayer(Layer::HullOnly);
    // The six corners of the same wedge that is drawn above. Change both together, or the car will
    // bounce off something other than what is seen.
    std::vector<Vec3> corners;
    for (const float x : {-width / 2, width / 2})
        corners.insert(corners.end(), {{x, 0, 0}, {x, HEIGHT, LENGTH}, {x, 0, LENGTH}});
    spring.Add<ConvexCollider>(corners);
    // Covers the ramp's whole footprint and reaches twice its height, from 0 to 1.8 m. It starts
    // disabled and is handed to RampBounce by reference.
    auto& zone =
        spring.Add<BoxCollider>(Vec3(width, 2 * HEIGHT, LENGTH), Vec3(0, HEIGHT, LENGTH / 2));
    zone.SetEnabled(false);
    spring.Add<RampBounce>(zone);
}

} // namespace Props
