/*
 * Builds the on-screen driving controls twice over from one table of placements: live ones for a
 * HUD, and lifeless copies that the player can arrange. AddFaces draws the looks alone and returns
 * them as Faces. AddDrivingControls then puts pads, a steering wheel, buttons and a speedometer on
 * those looks, while AddControlsEditor passes its manager in, so that the ControlElement of each
 * face is tied to the editor.
 */
#include "Content/Screens/DrivingControls.h"

#include "App/Controls/ControlElement.h"
#include "Vehicle/Cameras/CameraDragArea.h"
#include "Vehicle/Controls/ControlsFade.h"
#include "Vehicle/Controls/OnScreenControls.h"
#include "Vehicle/Controls/Speedometer.h"

using namespace Theme;

namespace {

constexpr Color RIM = Colors::WHITE.WithAlpha(0.35f);
constexpr float PAD_CORNER = 28;

// Positions are of the control's middle, from a bottom corner of the screen's content.
struct Placement {
    // Names the object and also goes to its ControlElement, so the live control and its copy in
    // the editor carry the same id.
    const char* id;
    Vec2 corner;
    Vec2 position;
    Vec2 size;
    float radius = Ui::ROUND;
};

// The position is the middle, so this pad covers 0 to 128 across and RIGHT covers 144 to 272, a
// gap of 16. WHEEL takes up the same corner, which works because SteeringModeSwitch is given the
// arrows and the wheel as alternatives.
constexpr Placement LEFT{"Left", Anchor::BOTTOM_LEFT, {64, 64}, {128, 128}, PAD_CORNER};
constexpr Placement RIGHT{"Right", Anchor::BOTTOM_LEFT, {208, 64}, {128, 128}, PAD_CORNER};
constexpr Placement WHEEL{"Wheel", Anchor::BOTTOM_LEFT, {128, 112}, {224, 224}};
constexpr Placement RESPAWN{"Respawn", Anchor::BOTTOM_LEFT, {36, 272}, {72, 72}};
constexpr Placement THROTTLE{"Gas", Anchor::BOTTOM_RIGHT, {-56, 96}, {112, 192}, PAD_CORNER};
constexpr Placement BRAKE{"Brake", Anchor::BOTTOM_RIGHT, {-192, 52}, {128, 104}, PAD_CORNER};
constexpr Placement HANDBRAKE{"Handbrake", Anchor::BOTTOM_RIGHT, {-168, 156}, {80, 80}};
// Covers -400 to -272 from the right edge, which leaves 16 to the brake, at -256 to -128. Widening
// either one means moving this as well.
constexpr Placement SPEED{"Speed", Anchor::BOTTOM_RIGHT, {-336, 64}, {128, 128}};
constexpr Placement HORN{"Horn", Anchor::BOTTOM_RIGHT, {-32, 244}, {64, 64}};
constexpr Placement LOOK_BACK{"LookBack", Anchor::BOTTOM_RIGHT, {-108, 244}, {64, 64}};

// A control's look, without its behaviour.
struct Face {
    Object& object;
    Object& markings;
    // The group over the lit plate. It starts at alpha 0, and a DrivingPad receives it in MakePad.
    Ui::Group& light;
};

struct Faces {
    Face left, right, wheel, throttle, brake, handbrake, respawn, horn, lookBack;
    Object& wheelRim;
    Speedometer::Setup dial;
};

class FaceBuilder {
public:
    // The editor is null for the controls that drive, and is handed on to each ControlElement as
    // it is.
    explicit FaceBuilder(ControlsEditorManager* editor) : _editor(editor) {}

    Face Add(Object& parent, const Placement& place, std::string_view icon = {},
             Color lit = SELECTION) const {
        const auto face = AddImage(parent, GLASS, place.radius).Name(place.id);
        face.At(place.corner, place.position).Size(place.size.x, place.size.y);
        // Placement positions are of the middle, so the pivot has to be there too; with another
        // pivot the control would be off by up to half its size.
        face.GetRect().SetPivot(Anchor::CENTER);

        // Everything drawn on the glass goes into this child, whose own group is handed to
        // ControlElement. That keeps its alpha apart from that of the light, which has a group of
        // its own.
        Object& markings = AddBox(face, "Markings").Stretch();
        Object& light = AddImage(markings, lit.WithAlpha(0.85f), place.radius).Stretch();
        light.Add<Ui::Group>().alpha = 0;
        AddImage(markings, RIM, place.radius).Stretch()->stroke = 2;
        // The icon follows the shorter side, so that it fits a plate that isn't square: for 128 by
        // 128 it is about 74. AddPedal passes no icon and places its own in a column.
        if (!icon.empty())
            AddIcon(markings, icon, std::min(place.size.x, place.size.y) * 0.58f);
        face.GetObject().Add<ControlElement>(ControlElement::Setup{
            _editor, place.id, face.GetRect(), face, markings.Add<Ui::Group>()});
        return {face, markings, light.Require<Ui::Group>()};
    }

    Face AddPedal(Object& parent, const Placement& place, std::string_view icon, int ribs,
                  Color lit) const {
        const Face face = Add(parent, place, {}, lit);
        const auto column = AddColumn(face.markings, 1.25f * GAP).Across(Align::Center);
        // The throttle, with 5 ribs, gives its icon a taller row than the brake, with 2. The
        // icon's own size stays 48.
        AddIcon(column, icon, 48).Height(ribs > 2 ? 56 : 28);
        for (int i = 0; i < ribs; ++i)
            AddImage(column, TEXT.WithAlpha(0.55f), Ui::ROUND).Size(place.size.x - 7 * GAP, 6);
        return face;
    }

private:
    ControlsEditorManager* _editor;
};

Object& AddWheelRim(Object& parent) {
    const auto rim = AddBox(parent, "Rim").Stretch(1.5f * GAP);
    const Color spoke = Color::Hex(0xB9C4D6);
    AddImage(rim, spoke).Size(180, 22);
    AddImage(rim, spoke).At(Anchor::BOTTOM, {0, 10}).Size(22, 90);
    AddImage(rim, TEXT, Ui::ROUND).Stretch()->stroke = 20;
    AddImage(rim, ACTION, 3).At(Anchor::TOP).Size(14, 20);
    // A dark disc of 32 on a light one of 64 makes the hub look like a ring.
    AddImage(AddImage(rim, TEXT, Ui::ROUND).Size(64, 64), RAISED, Ui::ROUND).Size(32, 32);
    return rim;
}

Speedometer::Setup AddDial(Object& parent) {
    // Three quarters of a ring, open at the bottom.
    const auto addArc = [&parent](Color color) {
        const auto arc = AddImage(parent, color, Ui::ROUND).Stretch(GAP);
        arc->stroke = 7;
        arc->fill = Ui::Image::Fill::Radial;
        // Three quarters are 270 degrees, which leaves a gap of 90. The turn of 135 degrees brings
        // the middle of that gap to the bottom.
        arc->fillAmount = 0.75f;
        arc.GetObject().SetLocalRotation(AngleAxis(135, Axis::FORWARD));
        return arc;
    };
    // The faint arc is the track. It is added before the coloured one, which has the same shape
    // and covers it as the revs rise.
    addArc(Colors::WHITE.WithAlpha(0.16f));
    const auto revs = addArc(SELECTION);
    AddCaption(parent, Strings::Get("ui.speed_unit"))
        .FontSize(16)
        .At(Anchor::CENTER, {0, -17})
        .Tint(TEXT);
    return {.speed = AddHeading(parent, "0", 46).At(Anchor::CENTER, {-1, 11}),
            .gear = AddHeading(parent, "1", 26).At(Anchor::CENTER, {0, -43}).Tint(MONEY),
            .revs = revs,
            .redline = ACTION};
}

// Adds no input handling, so the same looks serve for driving and for the editor. The order of the
// calls is also the order of the siblings in the parent, and with it which control lies on top
// where two overlap.
Faces AddFaces(Object& parent, ControlsEditorManager* editor) {
    const FaceBuilder builder(editor);
    const Speedometer::Setup dial = AddDial(builder.Add(parent, SPEED).markings);
    // Both arrows share this parent, so that the mode switch can treat them as one object against
    // the wheel.
    Object& arrows = AddBox(parent, "Arrows").Stretch();
    const Face wheel = builder.Add(parent, WHEEL);
    parent.Add<SteeringModeSwitch>(arrows, wheel.object);
    return {
        .left = builder.Add(arrows, LEFT, "chevron-left"),
        .right = builder.Add(arrows, RIGHT, "chevron-right"),
        .wheel = wheel,
        .throttle = builder.AddPedal(parent, THROTTLE, "chevron-double-up", 5, GOOD),
        .brake = builder.AddPedal(parent, BRAKE, "chevron-down", 2, DANGER),
        .handbrake = builder.Add(parent, HANDBRAKE, "parking", ACTION),
        .respawn = builder.Add(parent, RESPAWN, "replay"),
        .horn = builder.Add(parent, HORN, "bullhorn"),
        .lookBack = builder.Add(parent, LOOK_BACK, "eye"),
        .wheelRim = AddWheelRim(wheel.markings),
        .dial = dial,
    };
}

DrivingPad& MakePad(const Face& face) {
    return face.object.Add<DrivingPad>(face.light);
}

} // namespace

DrivingControls AddDrivingControls(Object* parent) {
    const Sheet sheet = AddScreen("Driving controls", {.order = Order::CONTROLS, .parent = parent});
    Object& dragArea = AddBox(sheet.root, "Camera drag").Stretch();
    // Puts the drag area first among the root's children, beneath the content, so that a press on
    // a control reaches the control and not the camera.
    dragArea.SetSiblingIndex(0);
    dragArea.Add<CameraDragArea>();

    const Faces faces = AddFaces(sheet.content, nullptr);
    sheet.root.Add<Speedometer>(faces.dial);
    sheet.root.Add<OnScreenControls>(OnScreenControls::Setup{
        .left = MakePad(faces.left),
        .right = MakePad(faces.right),
        .throttle = MakePad(faces.throttle),
        .brake = MakePad(faces.brake),
        .handbrake = MakePad(faces.handbrake),
        .wheel = faces.wheel.object.Add<SteeringWheel>(faces.wheelRim),
    });
    // All but the speedometer, which is there to be read.
    sheet.root.Add<ControlsFade>(
        std::vector<Ref<Object>>{faces.left.object, faces.right.object, faces.wheel.object,
                                 faces.throttle.object, faces.brake.object, faces.handbrake.object,
                                 faces.respawn.object, faces.horn.object, faces.lookBack.object});
    // The buttons are added here without any action; the caller binds them.
    return {sheet.root, sheet.content, faces.respawn.object.Add<Ui::Button>(),
            faces.horn.object.Add<Ui::Button>(), faces.lookBack.object.Add<Ui::Button>()};
}

Page AddControlsEditor(Object* parent) {
    const Page page = AddPage("Controls editor", Strings::Get("ui.controls.title"),
                              {Backdrop::Frosted, Order::DIALOG + 2, parent});
    // Hidden through its root, which the back button hides again. The callback captures the root
    // by reference, since the local page is gone by the time it runs.
    page.root.SetActive(false);
    page.back.OnClick([&root = page.root] { root.SetActive(false); });

    const auto middle = AddColumn(page.body).At(Anchor::TOP).Width(560);
    AddParagraph(middle, Strings::Get("ui.controls.hint")).Centered().Shadowed();
    const auto panel = AddPanel(middle).Padding({MARGIN, 1.5f * GAP}).Spacing(0);
    const auto size = AddSliderRow(panel, Strings::Get("ui.controls.size"), {0.6f, 1.8f});
    const auto opacity = AddSliderRow(panel, Strings::Get("ui.controls.opacity"), {0.1f, 1});
    // Has to exist before AddFaces runs below, as every face takes its address.
    auto& editor =
        page.root.Add<ControlsEditorManager>(panel, *size.Name("Size"), *opacity.Name("Opacity"));
    AddButton(page.header, "backup-restore", Strings::Get("ui.controls.reset"))
        .OnClick(editor, &ControlsEditorManager::ResetControls);

    // Behind the header, so that no control can be left covering the reset button.
    Object& controls = AddBox(page.content, "Controls").Stretch();
    controls.SetSiblingIndex(0);
    // No Speedometer is added here to drive the dial, so without this the arc would stand at the
    // 0.75 that AddDial gave it, as if at full revs.
    AddFaces(controls, &editor).dial.revs->fillAmount = 0;
    return page;
}
