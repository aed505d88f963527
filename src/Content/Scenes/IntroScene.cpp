/*
 * Plays a short opening in which a car leaps off a ramp while the start-up services and the gate
 * get going. One Animator runs it: its first clip launches the car, and its "Jump" clip slows
 * time, swings the camera, muffles the sound and fades in the title. The clips' tracks write into
 * fields and setters of components, which are therefore made before the Animator. Handover joins
 * the two conditions for leaving and then loads the menu.
 */
#include "App/Account/StartGate.h"
#include "App/Graphics/CameraPostProcessing.h"
#include "App/Intro/IntroCar.h"
#include "App/Intro/IntroFlow.h"
#include "App/Intro/IntroSetters.h"
#include "App/Loading/AsyncSceneLoader.h"
#include "App/Music/MusicManager.h"
#include "App/SceneNames.h"
#include "App/Tools/SmallTools.h"
#include "Content/Cars/CarModel.h"
#include "Content/Scenes/SceneBuilders.h"
#include "Content/Scenes/Services.h"
#include "Content/Screens/Theme.h"
#include "Content/Shapes/Shapes.h"
#include "Content/Track/Scenery.h"
#include "Content/Track/TrackLook.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Environment.h"
#include "Engine/Render/MeshRenderer.h"
#include "Race/Settings/SettingsManager.h"
#include "Vehicle/Effects/GroundShadow.h"
#include "Vehicle/VehicleAssembly.h"

using namespace StartScene;
using namespace Theme;

namespace {

constexpr std::string_view CAR = "Stiletto";
constexpr float SPEED = 34;
// A low-pass cutoff that leaves the sound practically unfiltered, as 22 kHz lies above what people
// hear.
constexpr float CLEAR_HZ = 22'000;

// Circles the car, which it keeps below the title.
class CircleCar : public Component {
public:
    explicit CircleCar(Object& car) : _car(car) {}

    float bearing = 0; // degrees from straight ahead of the car, toward its left
    float distance = 9;
    float height = 1;

private:
    // The offset turns about the world's vertical and ignores the car's own rotation, so the view
    // stays level while the car tilts. With the defaults the eye is 9 along z and 1 above the
    // middle. LookAt comes last because it depends on the new position.
    void OnLateFrame() override {
        const Vec3 middle = _car->PointToWorld({0, 0.5f, 0});
        GetObject().SetPosition(middle + AngleAxis(-bearing, Axis::UP) * Vec3(0, height, distance));
        GetObject().LookAt(middle);
    }

    Ref<Object> _car;
};

// The body is no child of the car, where its parts would look for tuners that this car lacks.
class RideOn : public Component {
public:
    explicit RideOn(Object& car) : _car(car) {}

private:
    // Copied in the late frame, the same stage in which CircleCar reads the car, so that body and
    // view agree on where it is.
    void OnLateFrame() override { GetObject().SetWorldPose(_car->WorldPose()); }

    Ref<Object> _car;
};

// Returns the ramp's lip.
Pose AddTrack() {
    // The straight runs from z = -40 to z = 12, where the upward bend begins. AddCar sets the car
    // down at z = -6, which leaves it 18 of level road.
    const TrackPath ramp = TrackPath(10, {{0, 0, -40}}).Straight(52).Pitch(16, 50).Straight(3);
    // Derived from the ramp, so a change to the ramp moves the landing too.
    const TrackPath landing = ramp.Across({0, -3, 46}, -8).Straight(30).Pitch(8, 80).Straight(60);
    const TrackPath loop = TrackPath(12, {{300, -62, -20}, AngleAxis(140, Axis::UP)})
                               .Straight(40)
                               .Loop(22, 9)
                               .Straight(30)
                               .Turn(70, 60)
                               .Straight(60);
    // Two builders, because the ramp and landing keep their collision while the distant loop and
    // scenery have theirs removed before the model is added.
    TrackBuilder near, far;
    near.Sweep(ramp, Profiles::Road(Profiles::Edge::Kerb));
    near.Mark(TrackSurface::Hazard, ramp, ramp.Length() - 2, ramp.Length());
    near.Sweep(landing, Profiles::Road(Profiles::Edge::Kerb));
    far.Sweep(loop, Profiles::Road(Profiles::Edge::Rail));
    const std::pair<MeshData, Vec3> scenery[] = {
        {Scenery::Island(20, 3), {125, -44, 10}},
        {Scenery::Island(14, 8), {85, -30, -130}},
        {Scenery::Balloon(TrackColors::RED), {190, -18, 20}}};
    for (const auto& [mesh, place] : scenery)
        far.Add(TrackSurface::White, mesh, Shapes::At(place), Solidity::Decoration);
    AddTrackModel(Object::Create("Jump"), near.Finish(), TrackColors::ORANGE);
    TrackModel backdrop = far.Finish();
    backdrop.collision = nullptr;
    AddTrackModel(Object::Create("Backdrop"), backdrop, TrackColors::PINK);
    return ramp.End();
}

// The car object holds the physics and the shadow, while what is seen of it is a separate object
// that RideOn moves along.
VehicleController& AddCar(Object& car, const CarDesign& design, const std::string& wheel) {
    car.SetPosition({0, 0.3f, -6});
    VehicleController& controller = AssembleVehicle(car, design.handling);
    car.Add<GroundShadow>(controller, car.AddChild("Shadow"));
    Object& model = Object::Create("Body");
    model.Add<RideOn>(car);
    AddBody(model, design);
    for (const PartSlot& slot : PART_SLOTS)
        AddPart(model, design, slot, 0);
    // An infinite far distance keeps the parts from vanishing as the eye draws away. This has to
    // follow AddBody and AddPart, as the search finds only renderers that already exist.
    for (MeshRenderer* renderer : model.GetAllInChildren<MeshRenderer>())
        renderer->farDistance = std::numeric_limits<float>::infinity();
    car.Add<CarTuner>(controller, wheel);
    return controller;
}

// It turns in a corner of the picture, as a sign that the game is on its way.
void AddSpinningWheel(Object& camera, const std::string& wheel) {
    camera.Add<WheelRotationManager>(true, 240.0f);
    // A child of the camera, so it keeps its corner however CircleCar moves the eye.
    Object& hub = camera.AddChild("Spinner", {{0.56f, -0.245f, 1.1f}, AngleAxis(104, Axis::UP)});
    hub.SetLocalScale(Vec3(0.11f));
    hub.Add<WheelRotation>();
    Assets::Instantiate(wheel, &hub);
    // The wheel floats just in front of the eye and is no part of the scene, so it must not throw
    // a shadow into it.
    for (MeshRenderer* renderer : hub.GetAllInChildren<MeshRenderer>())
        renderer->castsShadow = false;
}

// Returns the group on the sheet's root, so that one value fades the name, the bar and the motto
// together.
Ui::Group& AddTitle() {
    const Sheet sheet = AddScreen("Title");
    const auto column =
        AddColumn(sheet.content, 0).At(Anchor::TOP, {0, -2 * GAP}).Across(Align::Center);
    AddHeading(column, "GAUNTLET", 144).Shadowed();
    AddImage(column, ACTION, GAP / 2).Size(560, GAP);
    AddHeading(AddColumn(column).Padding({0, 2 * GAP}), Strings::Get("intro.motto")).Shadowed();
    return sheet.root.Add<Ui::Group>();
}

// The intro is left once it is over or skipped, and the start-up gate has opened.
class Handover : public Component {
public:
    explicit Handover(LoadScene& exit) : _exit(exit) {}

    void OnIntroOver() { Note(_introOver); }
    void OnGateOpen() { Note(_gateOpen); }

private:
    // std::exchange gives the old value, so a condition reported twice counts once. If the gate
    // opens first, _introOver is still false and nothing loads; when the intro ends, both are true
    // and Load is called. A later cue after a skip finds _introOver already set and does nothing,
    // so Load is called once at most.
    void Note(bool& condition) {
        if (!std::exchange(condition, true) && _introOver && _gateOpen)
            _exit->Load();
    }

    Ref<LoadScene> _exit;
    bool _introOver = false;
    bool _gateOpen = false;
};

// Covers the whole screen with one button. A skip merely reports the intro as over, so it still
// waits for the gate.
void AddSkipping(Handover& handover) {
    const Sheet sheet = AddScreen("Skip");
    AddCaption(sheet.content, Strings::Get("intro.skip")).At(Anchor::BOTTOM).Tint(TEXT).Shadowed();
    const auto cover =
        AddButton(sheet.root, "", "", Theme::Style::Quiet).Name("Skip intro").Stretch();
    cover.OnClick(handover, &Handover::OnIntroOver).Shortcut(Key::Space);
    cover.GetObject().Add<Ui::Group>().alpha = 0.01f; // pressable, but not seen
}

} // namespace

void BuildIntroScene() {
    // Already here, so that whoever has turned the sound down is not startled.
    SettingsManager::ApplyStored();
    PlaceServices();
    Object::Create("Environment").Add<Environment>();
    const Pose lip = AddTrack();

    const std::vector<CarDesign> designs = CarDesign::LoadAll();
    // A design named CAR has to be among those loaded, since the iterator is dereferenced at once.
    // The reference points into the vector, which lasts until this function returns.
    const CarDesign& design = *std::find_if(designs.begin(), designs.end(),
                                            [](const CarDesign& each) { return each.name == CAR; });
    // The design stores its wheel as an index, and at() throws if that is out of range. The
    // asset's key is the wheel's name with "Wheel" appended.
    const std::string wheel = WheelDesign::LoadAll().at(size_t(design.wheel)).name + "Wheel";
    Object& car = Object::Create("Car");
    VehicleController& controller = AddCar(car, design, wheel);
    auto& driver = car.Add<CarController>(controller);

    Object& eye = Object::Create("Camera");
    Camera& camera = eye.Add<Camera>();
    camera.fieldOfView = 42;
    camera.lensShift = {0, -0.25f};
    eye.Add<CameraPostProcessing>();
    AddSpinningWheel(eye, wheel);

    Object& intro = Object::Create("Intro");
    intro.Add<MusicToken>(0.6f);
    auto& exit = intro.Add<LoadScene>(SceneNames::MENU);
    exit.OnNotFirstTime.Subscribe(exit, [] { AsyncSceneLoader::Load(SceneNames::MENU); });
    auto& handover = intro.Add<Handover>(exit);
    // The handover is made before the gate and subscribed as soon as the gate exists, so that its
    // opening is not missed.
    PlaceStartGate().OnFinised.Subscribe(handover, &Handover::OnGateOpen);
    intro.Add<FpsLocker>();
    // The first time there is no cover to press, and the intro ends by its cues alone.
    if (!LoadScene::IsFirstTime())
        AddSkipping(handover);

    Object& setters = intro.AddChild("Setters");
    auto& shot = eye.Add<CircleCar>(car);
    auto& time = setters.Add<TimeSetter>();
    auto& lowPass = setters.Add<LowPassSetter>(car);
    auto& title = setters.Add<CanvasGroupSetter>(AddTitle());
    setters.Add<ShadowDistanceSetter>(car);
    // The title's track begins only 0.15 into the "Jump" clip; without this the title would show
    // during the whole run-up.
    title.Set(0);

    // These wrap a setter or a bare field as the function that a track calls with its value. They
    // capture by reference, so what they are given must be part of a lasting component and not a
    // local variable.
    const auto drive = [](auto& setter) { return [&setter](float value) { setter.Set(value); }; };
    const auto move = [](float& field) { return [&field](float value) { field = value; }; };
    const auto launch = [&controller, &driver] {
        // Full speed at once, not built up: at 34 the 18 of level road before the bend last about
        // half a second.
        controller.Body().SetVelocity(Axis::FORWARD * SPEED);
        driver.SetDrive(true);
    };
    const auto leave = [&handover] { handover.OnIntroOver(); };
    // Keys are pairs of time and value. The first clip brings the bearing to 118 after 1, which is
    // where the "Jump" clip takes it up, and the distance starts from its default of 9, so the
    // view does not leap between clips. Both clips may call leave, which Handover allows for.
    auto& animator = intro.Add<Animator>(std::vector<Animator::Clip>{
        {.tracks = {{{{0, 150}, {1, 118}}, move(shot.bearing)},
                    {{{0, 1.6f}, {1, 0.9f}}, move(shot.height)},
                    {{{0, CLEAR_HZ}}, drive(lowPass)}},
         // The second is in case the car never reaches the lip.
         .cues = {{0, launch}, {3.4f, leave}}},
        {.trigger = "Jump",
         .tracks = {{{{0, 1}, {0.3f, 0.2f}, {2, 0.14f}}, drive(time)},
                    {{{0, 118}, {0.4f, 88}, {0.9f, 68}, {1.6f, 54}, {3, 42}}, move(shot.bearing)},
                    {{{0, 9}, {1, 7.4f}, {3, 6.6f}}, move(shot.distance)},
                    {{{0, CLEAR_HZ}, {0.1f, 4000}, {0.4f, 700}}, drive(lowPass)},
                    {{{0.15f, 0}, {0.6f, 1}}, drive(title)}},
         .cues = {{2.3f, leave}}}});

    Object& takeOff = Object::Create("Take-off");
    takeOff.SetWorldPose(lip);
    // Centred on the lip and, as a trigger, no obstacle to the car that passes through it.
    takeOff.Add<BoxCollider>(Vec3(12, 8, 2)).SetTrigger();
    takeOff.Add<JumpTrigger>(animator);
    auto& whoosh = intro.Add<AudioSource>(Assets::Load<Sound>("Boost"), Playback{.pitch = 0.6f});
    intro.Add<PhysicsSkipper>(std::vector<Ref<Animator>>{animator},
                              std::vector<PhysicsSkipper::DelayedSource>{{whoosh, 0.85f}});
}
