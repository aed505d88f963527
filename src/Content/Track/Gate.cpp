/*
 * Builds a checkpoint gate: a trigger box, a number for the map constructor, and five markers that
 * are handed to CheckpointAnimation. A marker pairs the object on show with a callback that
 * dresses a copy of it for the burst when it is taken. AddSign and AddRing both build on
 * AddMarker, then add motion, or a halo and a sound. Shapes are modelled around a radius of 1 and
 * sized by the object's scale, so gates of different radii share meshes. Register stores a gate of
 * the standard radius as a template, while Add builds one of any radius.
 */
#include "Content/Track/Gate.h"

#include "App/Tools/SmallTools.h"
#include "Content/Shapes/Shapes.h"
#include "Content/Track/TrackLook.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Audio/Audio.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Scene/Time.h"
#include "Engine/Ui/WorldLabel.h"
#include "Map/Elements/ConstructorOnly.h"
#include "Race/Checkpoints/Checkpoint.h"
#include "Race/Checkpoints/CheckpointAnimation.h"
#include "Race/Checkpoints/CheckpointConstructor.h"
#include "Race/Checkpoints/FloatAnimation.h"

namespace Gate {
namespace {

using namespace Checkpoints;
using Shapes::At;

constexpr float COURSE_RADIUS = 10.5f;
// All in radii of the ring.
constexpr float RING_HEIGHT = 0.35f;
constexpr float MARKER_HEIGHT = 0.85f;
constexpr float MARKER_SIZE = 0.16f;

constexpr Color RING_COLOR = Color::Hex(0x2BFFB0);

// Swells and fades.
class Burst : public Component {
public:
    // The material must belong to this object alone, since Play changes its alpha; a shared one
    // would fade every object that uses it.
    explicit Burst(MaterialPtr material) : _material(std::move(material)) {}

private:
    static constexpr float SECONDS = 0.6f;

    // Waits for the first frame so that the scale set by whoever made the object is the one that
    // swells.
    void OnFirstFrame() override { Start(Play(GetObject().LocalScale())); }

    Routine Play(Vec3 scale) {
        for (float t = 0; t < 1; t += Time::Delta() / SECONDS) {
            // Grows fast and then settles: 1.53 times the size at half time, 1.7 at the end.
            GetObject().SetLocalScale(scale * (1 + 0.7f * t * (2 - t)));
            _material->color.a = 1 - t;
            co_await Wait::NextFrame();
        }
        // The last frame drawn still has a little alpha left, so the object is switched off to end
        // the fade.
        GetObject().SetActive(false);
    }

    MaterialPtr _material;
};

// Turns shapes made around the y axis so that their axis lies along z, and the ring stands upright
// in the x-y plane like its studs.
const Mat4 FACING_THE_ROAD = At({}, {90, 0, 0});

MeshData Ring() {
    MeshData ring;
    ring.Append(Shapes::Tinted(Shapes::Torus(1, 0.05f, 64, 8), RING_COLOR), FACING_THE_ROAD);
    ring.Append(Shapes::Torus(0.93f, 0.016f, 64, 6), FACING_THE_ROAD);
    // Studs sit 30 degrees apart. Starting at 15 leaves none at the very top or bottom.
    for (int stud = 0; stud < 12; ++stud)
        ring.Append(Shapes::RoundedBox({0.05f, 0.17f, 0.14f}, 0.02f),
                    At({}, {0, 0, 30.0f * float(stud) + 15}) * At({0, 1, 0}));
    return ring;
}

// The ring of the finish: two rows of black and white squares.
MeshData FinishRing() {
    // Must be even, or two squares of one colour would meet where the ring closes.
    constexpr int SQUARES = 64;
    constexpr float SIDE = 2 * PI / SQUARES;
    MeshData ring;
    for (int square = 0; square < SQUARES; ++square) {
        for (const int row : {0, 1}) {
            const Color color =
                (square + row) % 2 == 0 ? Color::Hex(0xF4F7FB) : Color::Hex(0x14161C);
            // The two rows meet at radius 1, where 64 sides make up the circumference. The extra
            // 2% narrows the gaps between the boxes.
            ring.Append(Shapes::Tinted(Shapes::Box({SIDE * 1.02f, SIDE, SIDE}), color),
                        At({}, {0, 0, 360.0f * float(square) / SQUARES}) *
                            At({0, 1 + (float(row) - 0.5f) * SIDE, 0}));
        }
    }
    return ring;
}

// A band of light that fades away on both sides of the ring.
MeshData Halo() {
    const Vec2 outline[] = {{1.22f, 0}, {1, 0}, {0.68f, 0}};
    MeshData flat = Shapes::Tinted(Shapes::Lathe(outline, 48), RING_COLOR);
    // Only the middle outline point, at radius 1, is lit; blending between vertices makes the
    // fade. The exact comparison needs that point to have a uv.y of exactly 0.5, so take care when
    // adding points to the outline.
    for (Vertex& vertex : flat.vertices)
        vertex.color.a = vertex.uv.y == 0.5f ? 0.6f : 0;
    MeshData halo;
    halo.Append(flat, FACING_THE_ROAD);
    return halo;
}

// Two chevrons that point on.
MeshData TeleportSign() {
    MeshData sign;
    // In each chevron the upper bar slopes down and the lower one up towards +x, where they meet.
    for (const float x : {-0.45f, 0.45f})
        for (const float side : {-1.0f, 1.0f})
            sign.Append(Shapes::RoundedBox({1.3f, 0.32f, 0.3f}, 0.12f),
                        At({x, side * 0.36f, 0}, {0, 0, -side * 45}));
    return Shapes::Tinted(sign, TrackColors::VIOLET);
}

// A car, from the side.
MeshData CarSign() {
    MeshData sign = Shapes::RoundedBox({2.6f, 0.6f, 0.4f}, 0.2f);
    sign.Append(Shapes::RoundedBox({1.4f, 0.8f, 0.4f}, 0.2f), At({-0.15f, 0.42f, 0}));
    // Tinted before the wheels are added, so that they do not turn orange.
    sign = Shapes::Tinted(sign, TrackColors::ORANGE);
    for (const float x : {-0.78f, 0.78f})
        sign.Append(Shapes::Cylinder(0.34f, 0.5f, 16), At({x, -0.32f, 0}, {90, 0, 0}));
    return sign;
}

MeshData DieSign() {
    MeshData sign = Shapes::Tinted(Shapes::RoundedBox(Vec3(1.7f), 0.3f, 2), TrackColors::PINK);
    // Each pip is a rod slightly longer than the die is deep, so one rod shows on both the front
    // and the back.
    for (const Vec2 pip : {Vec2(0), Vec2(1, 1), Vec2(1, -1), Vec2(-1, 1), Vec2(-1, -1)})
        sign.Append(Shapes::Cylinder(0.16f, 1.74f, 12), At(Vec3(pip * 0.4f, 0), {90, 0, 0}));
    return sign;
}

MeshPtr SharedMesh(const char* name, MeshData (*build)()) {
    // The name alone is the key, so two builders must not use the same one.
    return Assets::Shared<Mesh>(fmt::format("Gate {}", name),
                                [build] { return MakeMesh(build()); });
}

Material Light() {
    return {.shading = Shading::Unlit, .fog = false};
}

Material FadingLight() {
    Material material = Light();
    material.blend = Blend::Alpha;
    return material;
}

// Returns the marker with its `taken` callback. The callback holds the mesh and size by value,
// because it runs long after this function has returned.
CheckpointAnimation::Marker AddMarker(Object& gate, const char* name, MeshData (*build)(),
                                      float height, float size) {
    const MeshPtr mesh = SharedMesh(name, build);
    Object& marker = gate.AddChild(name, {{0, height, 0}});
    marker.SetLocalScale(Vec3(size));
    marker
        .Add<MeshRenderer>(mesh,
                           Assets::Shared<Material>("Gate", [] { return MakeMaterial(Light()); }))
        .castsShadow = false;
    return {marker, [mesh, size](Object& copy) {
                // A new material for each copy, as Burst fades it. The marker itself keeps the
                // opaque material that all gates share.
                const MaterialPtr material = MakeMaterial(FadingLight());
                copy.SetLocalScale(Vec3(size));
                copy.Add<MeshRenderer>(mesh, material);
                copy.Add<Burst>(material);
            }};
}

CheckpointAnimation::Marker AddSign(Object& gate, const char* name, MeshData (*build)(),
                                    float radius) {
    // Both height and size grow with the ring: at radius 10.5 the sign is scaled by 1.68.
    auto sign = AddMarker(gate, name, build, MARKER_HEIGHT * radius, MARKER_SIZE * radius);
    sign.object->Add<FloatAnimation>(
        FloatAnimation::Setup{.positionMagnitude = 0.6f, .rotationMagnitude = 30});
    return sign;
}

CheckpointAnimation::Marker AddRing(Object& gate, const char* name, MeshData (*build)(),
                                    float radius) {
    auto ring = AddMarker(gate, name, build, RING_HEIGHT * radius, radius);
    const MaterialPtr glow = Assets::Shared<Material>("Gate Halo", [] {
        Material material = FadingLight();
        // The halo is a flat band, so it has to be drawn from both sides of the gate.
        material.cull = Cull::None;
        return MakeMaterial(material);
    });
    // As a child it takes on the ring's scale, which is why Halo is also modelled in radii.
    ring.object->AddChild("Halo").Add<MeshRenderer>(SharedMesh("Halo", Halo), glow);
    // Keeps the callback from AddMarker and plays the sound after it. Signs do not get this, so
    // they burst silently.
    ring.taken = [burst = ring.taken](Object& copy) {
        burst(copy);
        Audio::PlayOneShot(Assets::Load<Sound>("Checkpoint"));
    };
    return ring;
}

// Two objects, because LookAtCamera turns the pivot; the label's own half turn is kept on the
// child.
void AddNumber(Object& gate, float radius) {
    Object& pivot = gate.AddChild("Number", {{0, radius, 0}});
    pivot.Add<MapConstructor::ConstructorOnly>();
    pivot.Add<LookAtCamera>();
    // A label reads from behind its own +z.
    Object& label = pivot.AddChild("Label", {{}, AngleAxis(180, Axis::UP)});
    label.Add<Ui::WorldLabel>(
        "", Ui::WorldLabel::Style{.size = 0.5f * radius, .font = Ui::Font::Heading});
    label.Add<MapElements::CheckpointConstructor>();
}

} // namespace

// For a radius of 10.5 the trigger is 25.2 wide, 27.3 high and 3 deep. It reaches from 3.15 below
// the origin to 24.15 above it, while the ring's top is at about 14.2.
void Add(Object& object, float radius) {
    // Taller and wider than the ring, so that a car that arrives in the air is not cheated.
    object.Add<BoxCollider>(Vec3(2.4f * radius, 2.6f * radius, 3), Vec3(0, radius, 0)).SetTrigger();
    object.Add<Checkpoint>();
    AddNumber(object, radius);
    object.Add<CheckpointAnimation>(CheckpointAnimation::Setup{
        .main = AddRing(object, "Ring", Ring, radius),
        .finish = AddRing(object, "Finish", FinishRing, radius),
        .teleport = AddSign(object, "Teleport", TeleportSign, radius),
        .transformation = AddSign(object, "Transformation", CarSign, radius),
        .random = AddSign(object, "Random", DieSign, radius)});
}

void Register() {
    Assets::RegisterTemplate(KEY, [](Object& object) { Add(object, COURSE_RADIUS); });
}

} // namespace Gate
