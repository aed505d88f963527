// The paddock: a round deck above the clouds at sundown, with a pad for each car around a trophy.
#include "App/Graphics/CameraPostProcessing.h"
#include "App/Music/MusicManager.h"
#include "App/ProjectKeys.h"
#include "Content/Scenes/SceneBuilders.h"
#include "Content/Screens/LobbyScreen.h"
#include "Content/Shapes/Shapes.h"
#include "Engine/Multiplayer/NetView.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Environment.h"
#include "Engine/Render/MeshRenderer.h"

using namespace Shapes;

namespace {

// A fixed number, so that the lobby gets the same view id on each player's machine.
constexpr int LOBBY_VIEW_ID = 1;
// Also sets the spacing, 360 / PLACES degrees. A pad with its glowing rim is 6.8 across, so at
// RING_RADIUS up to 13 fit without touching.
constexpr int PLACES = ProjectKeys::MAX_PLAYERS_TOTAL;
// With the rim, a pad reaches out to 17.9, short of the kerbs, which begin at 20.
constexpr float RING_RADIUS = 14.5f;
constexpr float PAD_RADIUS = 3.2f;
constexpr float DECK_RADIUS = 21;
// How far the pads stand above the deck. Their top is at y = 0, which puts the deck's floor at
// -0.12.
constexpr float PAD_HEIGHT = 0.12f;

constexpr Color DECK = Color::Hex(0x3A4256);
constexpr Color PAD = Color::Hex(0x8791A6);
constexpr Color STONE = Color::Hex(0xE6EAF2);
constexpr Color ORANGE = Color::Hex(0xFF7A1A);
constexpr Color CYAN = Color::Hex(0x18C8E6);
constexpr Color GOLD = Color::Hex(0xFFC233);

// The set's meshes, one for each kind of surface.
struct Paddock {
    MeshData solid;
    MeshData glow;
    // Not tinted, unlike the other two: its colour comes from the material that AddPaddock gives
    // it.
    MeshData gold;
};

// Facing outwards, on the pads' top, which is y = 0.
Pose PlaceAt(float index) {
    // One turn serves for both position and heading. With 8 places, index 2 would be turned by 90
    // degrees.
    const Quat turn = AngleAxis(index * 360 / PLACES, Axis::UP);
    return {turn * Vec3(0, 0, RING_RADIUS), turn};
}

// A flat ring, made by turning a line at height 0 around the middle. Band(8, 0.25f, ...) covers
// the radii from 7.875 to 8.125. The outer point comes first, as in the top of the deck's hull, so
// that both face the same way.
MeshData Band(float radius, float width, Color color, int sides = 64) {
    const Vec2 outline[] = {{radius + width / 2, 0}, {radius - width / 2, 0}};
    return Tinted(Lathe(outline, sides), color);
}

void AddDeck(Paddock& set) {
    // Pairs of radius and height, from the middle of the underside out to the rim and back to the
    // middle of the top, which is at 0 until the hull is lowered to the floor.
    const Vec2 hull[] = {
        {0, -6},          {9, -5}, {DECK_RADIUS, -1.2f}, {DECK_RADIUS, -1.2f}, {DECK_RADIUS, 0},
        {DECK_RADIUS, 0}, {0, 0}};
    const Vec3 floor(0, -PAD_HEIGHT, 0);
    // Lifted by 0.02, because a ring at the very height of the floor would flicker against it.
    const Vec3 paint = floor + Vec3(0, 0.02f, 0);
    set.solid.Append(Tinted(Lathe(hull, 72), DECK), At(floor));
    set.solid.Append(Band(8, 0.25f, STONE), At(paint));
    set.glow.Append(Tinted(Torus(DECK_RADIUS - 0.5f, 0.06f, 72, 6), CYAN), At({0, 0.8f, 0}));

    constexpr int KERBS = 72;
    for (int i = 0; i < KERBS; ++i) {
        // The kerb is moved out to the rim first and then turned about the middle. 72 kerbs are 5
        // degrees apart, which at radius 20.5 is 1.79, so boxes 1.78 long almost meet.
        const Mat4 turn = At({}, {0, float(i) * 360 / KERBS, 0});
        set.solid.Append(Tinted(Box({1.78f, 0.3f, 1}), i % 2 ? STONE : ORANGE),
                         turn * At({0, 0, DECK_RADIUS - 0.5f}));
        // Each second kerb carries a post from 0.1, inside the kerb, up to 0.8, where the glowing
        // rail runs.
        if (i % 2 == 0)
            set.solid.Append(Tinted(Box({0.1f, 0.7f, 0.1f}), DECK),
                             turn * At({0, 0.45f, DECK_RADIUS - 0.5f}));
    }
}

void AddPad(Paddock& set, int index) {
    const Mat4 place = PlaceAt(float(index)).Matrix();
    // Twice as high as the pad stands out, so its lower half is sunk into the deck and its top is
    // at y = 0.
    set.solid.Append(Tinted(Cylinder(PAD_RADIUS, 2 * PAD_HEIGHT, 40, 0.04f), PAD),
                     place * At({0, -PAD_HEIGHT, 0}));
    set.glow.Append(Band(PAD_RADIUS + 0.14f, 0.12f, index % 2 ? CYAN : ORANGE, 40),
                    place * At({0, 0.02f - PAD_HEIGHT, 0}));
    // Chevrons, from the middle to the pad.
    for (const float z : {-4.3f, -5.2f})
        for (const float side : {-1.0f, 1.0f})
            set.solid.Append(Tinted(Quad({1, 0.26f}), STONE),
                             place * At({side * 0.34f, 0.02f - PAD_HEIGHT, z}, {0, side * 35, 0}));
}

void AddTrophy(Paddock& set) {
    for (const int step : {0, 1, 2}) {
        // The steps have radii of 4.2, 3.1 and 2 and tops at 0.28, 0.68 and 1.08. Each is 0.4
        // high, hence its centre 0.2 below the top.
        const float radius = 4.2f - 1.1f * float(step), top = 0.4f * float(step + 1) - PAD_HEIGHT;
        set.solid.Append(Tinted(Cylinder(radius, 0.4f, 48, 0.05f), step % 2 ? DECK : STONE),
                         At({0, top - 0.2f, 0}));
        set.glow.Append(Tinted(Torus(radius, 0.04f, 48, 6), CYAN), At({0, top - 0.3f, 0}));
    }
    const Vec2 cup[] = {{1, 0},       {1, 0.2f},    {0.35f, 0.45f}, {0.2f, 1.1f},
                        {0.4f, 1.4f}, {1, 1.9f},    {1.3f, 2.7f},   {1.35f, 3.5f},
                        {1.5f, 3.7f}, {1.5f, 3.7f}, {1.25f, 3.6f},  {0, 2.6f}};
    // The foot starts at 1.05, slightly inside the top step, so that no gap shows.
    set.gold.Append(Lathe(cup, 32), At({0, 1.05f, 0}));
    for (const float side : {-1.0f, 1.0f})
        set.gold.Append(Torus(0.62f, 0.11f, 24, 8), At({side * 1.6f, 3.8f, 0}, {90, 0, 0}));
}

// Gathers the geometry into three meshes, so the set needs three renderers however many pads there
// are. The places are returned in the order of their index.
std::vector<Ref<Object>> AddPaddock() {
    Object& root = Object::Create("Paddock");
    Paddock set;
    AddDeck(set);
    AddTrophy(set);
    std::vector<Ref<Object>> places;
    for (int index = 0; index < PLACES; ++index) {
        AddPad(set, index);
        places.emplace_back(root.AddChild("Place", PlaceAt(float(index))));
    }
    const auto show = [&](const char* name, const MeshData& mesh, Material material) {
        root.AddChild(name).Add<MeshRenderer>(MakeMesh(mesh), MakeMaterial(std::move(material)));
    };
    show("Deck", set.solid, {.smoothness = 0.35f});
    show("Lights", set.glow, {.shading = Shading::Unlit});
    show("Trophy", set.gold, {.color = GOLD, .metallic = 0.7f, .smoothness = 0.8f});
    // One box stands in for the whole set, with its top at y = 0, level with the pads.
    root.Add<BoxCollider>(Vec3(2 * DECK_RADIUS, 1, 2 * DECK_RADIUS), Vec3(0, -0.5f, 0));
    return places;
}

Atmosphere Sundown() {
    return {.sky = {.zenith = Color::Hex(0x2B5CC0),
                    .horizon = Color::Hex(0xFFD2A8),
                    .cloud = Color::Hex(0xFFEBD8),
                    .cloudShade = Color::Hex(0xA592C4),
                    .sunDirection = {0.6f, 0.45f, 0.5f},
                    .sunColor = Color::Hex(0xFFDDB4)}};
}

ShowroomCamera& AddCamera() {
    Object& object = Object::Create("Camera");
    auto& camera = object.Add<Camera>();
    camera.fieldOfView = 42;
    camera.lensShift = {-0.15f, -0.34f}; // into the gap between the panels
    camera.shadowRange = 0.6f;
    object.Add<CameraPostProcessing>();
    auto& orbit = object.Add<ShowroomCamera>();
    orbit.distance = 68;
    orbit.vertical = 24;
    orbit.orbitSpeed = 6;
    return orbit;
}

} // namespace

void BuildLobbyScene() {
    Object::Create("Environment").Add<Environment>(Sundown());
    Object& lobby = Object::Create("Lobby Manager");
    lobby.Add<NetView>(LOBBY_VIEW_ID);
    lobby.Add<MusicToken>();
    // C++ leaves the order in which arguments are evaluated open, so the paddock, the camera and
    // the middle must not rely on one another while they are built.
    AddLobbyScreen(lobby, AddPaddock(), AddCamera(), Object::Create("Middle"));
}
