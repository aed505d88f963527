/*
 * Builds the flying camera with its sticks and sliders, the spectator's HUD around it, and the
 * networked model of the drone. AddDrone is the common part: the caller supplies the places for
 * the controls, and DroneManager ties controller, camera and canvas together. AddSpectatorDrone
 * adds its own sheet and the picture sliders. The model is registered under the key that AddDrone
 * passes to DroneModel, so RegisterDroneModel has to have run by the time that model is needed.
 */
#include "Content/Editor/Drone.h"

#include "App/Graphics/CameraPostProcessing.h"
#include "App/Tools/SmallTools.h"
#include "Content/Shapes/Shapes.h"
#include "Content/Track/TrackLook.h"
#include "Engine/Assets/Assets.h"
#include "Map/Drone/DroneModel.h"
#include "Net/RoomTypes.h"

using namespace Theme;
using namespace Vantor::Drone;
using Shapes::At;

namespace {

// The server tells it from the cars by this key.
const std::string MODEL_KEY(Net::DRONE_TEMPLATE);
constexpr float STICK_SCALE = 0.72f;

// The knob's own place is the stick's to move, so the icon goes on the knob.
Ui::Joystick& AddStick(Object& parent, const char* name, Vec2 axes, std::string_view icon) {
    // The box gets the size after scaling, so that a row spaces the sticks as they appear. An axis
    // of 1 adds length in its direction: {0, 1} gives 7.2 by 16.56 gaps, {1, 1} a square of 16.56.
    const Vec2 size = (10.0f + 13.0f * axes) * GAP * STICK_SCALE;
    const auto stick =
        AddJoystick(AddBox(parent).Size(size.x, size.y), axes).At(Anchor::CENTER).Name(name);
    stick.GetObject().SetLocalScale(Vec3(STICK_SCALE));
    // Relies on the knob being the joystick's first child.
    AddIcon(*stick.GetObject().Children().front(), icon, 44, TEXT_ON_BRIGHT).At(Anchor::CENTER);
    return stick;
}

void AddSlider(Object& column, std::string_view key, const Ui::Slider::Range& range, float value,
               const Tracked& owner, std::function<void(float)> apply) {
    const auto slider = AddSliderRow(column, Strings::Get(key), range, AsNumber);
    // Silent, and before the subscription, so `apply` does not run for the starting value. The
    // caller has to set that value on the target itself, as AddDrone does for speed and look.
    slider->SetValueSilently(value);
    slider->OnChanged.Subscribe(owner, std::move(apply));
}

void AddPictureSliders(Object& column, DroneManager& manager) {
    Object& drone = manager.drone->GetObject();
    // The volume is created first because DronePost takes it as its argument.
    auto& post = drone.Add<DronePost>(drone.Add<EffectVolume>(ScreenEffects{}));
    AddSlider(column, "drone.fov", {20, 100, 1}, 60, manager,
              std::bind_front(&DroneManager::SetFoV, &manager));
    AddSlider(column, "drone.tilt", {-45, 45, 1}, 0, manager,
              std::bind_front(&DroneManager::SetTilt, &manager));
    const std::pair<const char*, void (DronePost::*)(float)> gradings[] = {
        {"drone.exposure", &DronePost::SetExposure},
        {"drone.contrast", &DronePost::SetContrast},
        {"drone.saturation", &DronePost::SetSaturation}};
    // bind_front copies the member pointer and the address of `post`, so nothing refers to the
    // local table once the function returns.
    for (const auto& [key, set] : gradings)
        AddSlider(column, key, {-100, 100, 1}, 0, post, std::bind_front(set, &post));
}

// The model is built on the first request for `key` and shared from then on, as by the four
// rotors. The key alone identifies it, so a different `build` needs a different key.
void AddPart(Object& object, const char* key, void (*build)(TrackBuilder&)) {
    const auto model = Assets::Shared<TrackModel>(key, [build] {
        TrackBuilder builder;
        build(builder);
        auto finished = std::make_shared<TrackModel>(builder.Finish());
        // For show only: the parts bring no collision shape along.
        finished->collision = nullptr;
        return finished;
    });
    AddTrackModel(object, *model, TrackColors::ORANGE);
}

void BuildFrame(TrackBuilder& frame) {
    frame.Add(TrackSurface::White, Shapes::RoundedBox({0.6f, 0.26f, 0.8f}, 0.12f, 2));
    frame.Add(TrackSurface::Glow, Shapes::Tinted(Shapes::Sphere(0.12f, 12), SELECTION),
              At({0, -0.06f, 0.38f}));
    // Arms at 45, 135, 225 and 315 degrees, each with a ring 0.8 out and 0.06 up.
    // RegisterDroneModel repeats these numbers to put the rotors in the rings, so change both
    // together.
    for (float yaw = 45; yaw < 360; yaw += 90) {
        const Mat4 arm = At({}, {0, yaw, 0});
        frame.Add(TrackSurface::White, Shapes::Box({0.08f, 0.06f, 0.6f}), arm * At({0, 0, 0.5f}));
        frame.Add(TrackSurface::Paint, Shapes::Torus(0.36f, 0.04f, 20, 6),
                  arm * At({0, 0.06f, 0.8f}));
    }
}

void BuildRotor(TrackBuilder& rotor) {
    // Reaches 0.31 from its middle, to turn inside the ring's inner radius of 0.32.
    rotor.Add(TrackSurface::Deck, Shapes::Box({0.62f, 0.015f, 0.08f}));
}

} // namespace

DroneManager& AddDrone(const DroneHud& hud) {
    Object& drone = Object::Create("Drone");
    drone.SetActive(false);
    hud.canvas.SetActive(false);
    // Braces evaluate from left to right, so the height stick enters the right row before the zoom
    // stick.
    auto& input = drone.Add<MovementInput>(
        MovementInput::Setup{hud.dragPanel, AddStick(hud.leftStick, "Move", {1, 1}, "arrow-all"),
                             AddStick(hud.rightSticks, "Height", {0, 1}, "swap-vertical"),
                             AddStick(hud.rightSticks, "Zoom", {0, 1}, "magnify")});
    auto& controller = drone.Add<DroneController>();
    drone.Add<DroneModel>(MODEL_KEY);
    Object& lens = drone.AddChild("Lens");
    Camera& camera = lens.Add<Camera>();
    lens.Add<CameraPostProcessing>();
    // On an object of its own, which stays active while the drone is switched off.
    auto& manager =
        Object::Create("Drone Manager").Add<DroneManager>(controller, camera, hud.canvas);

    // A course is long: the drone's own 50 would make 10 m/s.
    constexpr float ACCELERATION = 150, LOOK = 0.3f;
    manager.SetSpeed(ACCELERATION);
    input.SetLookSensivity(LOOK);
    AddSlider(hud.sliders, "drone.speed", {10, 500, 10}, ACCELERATION, manager,
              std::bind_front(&DroneManager::SetSpeed, &manager));
    AddSlider(hud.sliders, "drone.look", {0.1f, 1.5f, 0.1f}, LOOK, input,
              std::bind_front(&MovementInput::SetLookSensivity, &input));
    return manager;
}

void AddSpectatorDrone(const Hud& hud) {
    const Sheet sheet = AddScreen("Drone HUD", {.order = Order::HUD});
    Object& view = AddBox(sheet.root, "Look").Stretch();
    // Behind everything else on the sheet, so that the buttons get their clicks before the drag
    // area does.
    view.SetSiblingIndex(0);
    const auto top = AddRow(sheet.content, GAP).At(Anchor::TOP_LEFT);
    AddIconButton(top, "arrow-left", Style::Glass)
        .Name("Back")
        .OnClick(DroneManagerState::Disable)
        .Shortcut(Key::Escape);
    const auto panel = AddPanel(sheet.content).At(Anchor::TOP_RIGHT).Width(520).Spacing(0).Hidden();
    const auto adjust = AddIconButton(top, "tune", Style::Glass).Name("Adjust");
    // Captures the object, not the local widget, which is gone by the time of a click.
    adjust.OnClick([&object = panel.GetObject()] { object.SetActive(!object.IsActiveSelf()); });
    adjust.GetObject().Add<UIButton>(adjust.Part<Ui::Icon>(), SELECTION);

    // The sheet's root serves as the canvas, so the whole HUD stays off until the drone is
    // enabled. The hidden panel takes the speed and look sliders here and the picture sliders
    // after them.
    DroneManager& manager =
        AddDrone({sheet.root, view.Add<DragPanel>(), AddRow(sheet.content).At(Anchor::BOTTOM_LEFT),
                  AddRow(sheet.content).At(Anchor::BOTTOM_RIGHT), panel});
    AddPictureSliders(panel, manager);
    hud.root.Add<DroneCanvasState>(false);
    AddIconButton(hud.buttons, "quadcopter", Style::Glass)
        .Name("Drone")
        .OnClick(DroneManagerState::Enable);
}

void RegisterDroneModel() {
    const auto fill = [](Object& model) {
        Object& looks = model.AddChild("Looks");
        AddPart(looks, "Drone Frame", BuildFrame);
        for (float yaw = 45; yaw < 360; yaw += 90) {
            Object& rotor =
                looks.AddChild("Rotor", {AngleAxis(yaw, Axis::UP) * Vec3(0, 0.06f, 0.8f)});
            AddPart(rotor, "Drone Rotor", BuildRotor);
            rotor.Add<RotateTransform>(Vec3(0, 1900, 0));
        }
        model.Add<NetView>();
        model.Add<DroneLogic>(looks);
    };
    Assets::RegisterTemplate(MODEL_KEY, fill, Assets::Use::Networked);
}
