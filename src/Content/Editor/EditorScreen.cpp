/*
 * Puts the map editor together on one object: undo history, file commands, tools, selection, drone
 * camera and the screen that drives them. AddEditorScreen sets the order, and the order matters,
 * because later parts take references to earlier ones or look them up on the editor object. Undo
 * comes before the details dialog, the tools before the controller, and the dialog before the
 * drone, whose sliders it houses. Clicks then go straight to the components, and edits to the
 * map's name, description or mode are reported to Undo.
 */
#include "Content/Editor/EditorScreen.h"

#include "App/Interface/Popup.h"
#include "App/Loading/AsyncSceneLoader.h"
#include "App/SceneNames.h"
#include "App/Tools/HoldPanel.h"
#include "App/Tools/SmallTools.h"
#include "Content/Editor/Drone.h"
#include "Map/Editor/EditorRig.h"
#include "Map/Editor/MapLoaderHelper.h"
#include "Map/Editor/Tools.h"
#include "Map/Editor/TouchPanel.h"
#include "Map/Elements/ConstructorManager.h"
#include "Map/Elements/Undo.h"

using namespace Theme;
using namespace MapConstructor;
using UndoSystem::Undo;

namespace {

constexpr size_t NAME_LENGTH = 40, DESCRIPTION_LENGTH = 300;
constexpr float GIZMO_ROOM = 9 * GAP;
// The start platform ends at the origin, and the road goes on along +z.
constexpr Vec3 FIRST_EYE{75, 50, 45}, FIRST_LOOK{0, 0, 30};

// Greys out what there is nothing to do for.
class HistoryButtons : public Component {
public:
    HistoryButtons(Ui::Button& undo, Ui::Button& redo) : _undo(undo), _redo(redo) {}

private:
    // Asks every frame instead of listening for changes. Undo::Instance has to exist by then, so
    // Undo is added before this component.
    void OnLateFrame() override {
        _undo->SetInteractable(Undo::Instance->CanUndo());
        _redo->SetInteractable(Undo::Instance->CanRedo());
    }

    Ref<Ui::Button> _undo, _redo;
};

// The widget is a handle to the button, so setting the flag through this copy reaches the button
// itself.
Widget<Ui::Button> WithCtrl(Widget<Ui::Button> button, Key key) {
    button->shortcutNeedsCtrl = true;
    return button.Shortcut(key);
}

void AddExit(Object& row) {
    const auto button = AddIconButton(row, "arrow-left").Name("Back").Shortcut(Key::Escape);
    auto& question = button.GetObject().Add<PopupCaller>();
    question.title = "editor.leave";
    question.description = "editor.leaveAbout";
    question.popupType = PopupType::Warning;
    // Lives on the button's object, which lets the popup's lambda below refer to it after this
    // function has returned.
    auto& exit = button.GetObject().Add<LoadSceneAsync>(SceneNames::MENU);
    // Staying needs no handler of its own; only the second choice loads the menu.
    question.buttons = {
        {.title = "editor.stay"},
        {.title = "editor.exit", .type = ButtonType::Alert, .onClick = [&exit] { exit.Load(); }}};
    button.OnClick(question, &PopupCaller::Open);
}

void AddClearButton(Object& parent, MapLoaderHelper& files) {
    const auto card = AddCard(parent).Name("Clear").Along(Align::Center).Height(TARGET);
    // Added before the icon and the text, so that it lies behind them as it shows.
    const auto fill = AddImage(card, DANGER, CORNER).Stretch().Hidden();
    AddIcon(card, "delete-sweep", 28);
    AddText(card, Strings::Get("editor.clear"));
    // Clearing takes a completed hold, not a click, so a stray tap does not empty the map.
    card.GetObject().Add<HoldPanel>(fill).OnHolded.Subscribe(files, &MapLoaderHelper::Clear);
}

// Returns the column for the drone's sliders.
Object& AddDetails(Widget<Ui::Button> opener, Object& editor, MapLoaderHelper& files) {
    const Page page = AddDialog("Details", Strings::Get("editor.details"), 680);
    page.root.SetActive(false);
    // The dialog is built once and only switched on and off, so its fields exist from the start
    // for ConstructorManager to use.
    opener.OnClick([&root = page.root] { root.SetActive(true); });
    page.back.OnClick([&root = page.root] { root.SetActive(false); });

    const auto name = AddField(page.body, Strings::Get("editor.name"), NAME_LENGTH).Name("Name");
    const auto description = AddField(page.body, Strings::Get("editor.description"),
                                      DESCRIPTION_LENGTH, Ui::TextField::Content::Lines)
                                 .Name("Description")
                                 .Height(112);
    const auto mode =
        AddDropdown(AddLabeledRow(page.body, Strings::Get("editor.mode"))).Name("Mode").Width(300);
    editor.Add<LocalizeDropdown>(*mode,
                                 std::vector<std::string>{"editor.gauntlet", "editor.faceToFace"});
    editor.Add<ConstructorManager>(ConstructorManager::Setup{name, description, mode, true});
    // Not undo steps, but changes that the backup keeps.
    auto& undo = editor.Require<Undo>();
    for (const Ref<Ui::TextField>& field : {name, description})
        field->OnEnded.Subscribe(undo, [&undo](const std::string&) { undo.Changed(); });
    mode->OnChanged.Subscribe(undo, [&undo](int) { undo.Changed(); });
    AddClearButton(page.body, files);
    AddDivider(page.body);
    // Stays empty here, below the divider, until AddDrone fills it.
    return AddColumn(page.body, 0);
}

ToolsSelector& AddTools(Object& parent, Object& screen, Object& editor) {
    // Has no size until a tool gives it one. The two rotating tools share it, and the centred
    // pivot makes it grow evenly around its position.
    const auto ring = AddImage(screen, SELECTION, Ui::ROUND).At(Anchor::BOTTOM_LEFT).Size(0, 0);
    ring->stroke = 4;
    ring.GetRect().SetPivot(Anchor::CENTER);
    const auto panel = AddColumn(parent, GAP).At(Anchor::TOP_LEFT);
    // The order of this list is the numbering that SelectTool uses, so TOOLS below must follow it:
    // index 2 is RotateGlobalTool and "editor.turnWorld".
    auto& selector = editor.Add<ToolsSelector>(
        panel.GetObject(),
        std::vector<Ref<Tool>>{editor.Add<MovePlaneTool>(), editor.Add<MoveAxisTool>(),
                               editor.Add<RotateGlobalTool>(ring.GetRect()),
                               editor.Add<RotateLocalTool>(ring.GetRect())});

    constexpr std::pair<const char*, const char*> TOOLS[] = {{"cursor-move", "editor.movePlane"},
                                                             {"swap-horizontal", "editor.moveAxis"},
                                                             {"rotate-right", "editor.turnWorld"},
                                                             {"rotate-3d", "editor.turnOwn"}};
    auto& group = panel.GetObject().Add<Ui::ToggleGroup>();
    for (int index = 0; const auto& [icon, key] : TOOLS) {
        const auto row = AddRow(panel, GAP);
        const auto toggle = AddIconToggle(row, icon, group).Name(icon);
        Object& caption = AddPlate(row).Hidden();
        AddText(caption, Strings::Get(key));
        // `index` is copied before the increment below, so the handlers keep 0, 1, 2 and 3.
        // Switching off only hides the caption; the tool changes when another toggle comes on.
        toggle->OnChanged.Subscribe(selector, [&selector, &caption, index](bool on) {
            caption.SetActive(on);
            if (on)
                selector.SelectTool(index);
        });
        // Comes after the subscription, so that the handler is in place when the first tool is
        // switched on.
        toggle->SetOn(index++ == 0);
    }
    return selector;
}

} // namespace

EditorScreen AddEditorScreen(Object& editor) {
    const Sheet sheet = AddScreen("Editor");
    Object& view = AddBox(sheet.root, "View").Stretch();
    // Moves the view behind the other widgets, which leaves it the touches that they do not take.
    view.SetSiblingIndex(0);
    auto& touchPanel = view.Add<TouchPanel>();
    // The same drag panel serves the touch panel and, further down, the drone's look control.
    touchPanel.dragPanel = view.Add<Vantor::Drone::DragPanel>();
    auto& undo = editor.Add<Undo>();
    auto& files = editor.Add<MapLoaderHelper>();

    const auto column = AddColumn(sheet.content, 1.5f * GAP).Stretch();
    const auto top = AddRow(column, GAP).Padding({0, 0, GIZMO_ROOM, 0});
    const auto middle = AddBox(column).Flex();
    auto& controller =
        editor.Add<ElementsController>(touchPanel, AddTools(middle, sheet.root, editor));
    // Lets go of the selection when the map is about to be replaced, so that the controller does
    // not keep an element of the old one.
    files.OnReplacing.Subscribe(controller, &ElementsController::Unselect);

    AddExit(top);
    Object& sliders =
        AddDetails(AddButton(top, "pencil", Strings::Get("editor.details")), editor, files);
    WithCtrl(AddButton(top, "content-save", Strings::Get("editor.save")), Key::S)
        .OnClick(files, &MapLoaderHelper::Save);
    AddButton(top, "folder", Strings::Get("editor.load")).OnClick(files, &MapLoaderHelper::Load);
    AddButton(top, "export", Strings::Get("editor.export"))
        .OnClick(files, &MapLoaderHelper::Export);
    // Pushes undo, redo and the test drive to the far end of the row.
    AddSpacer(top);
    Ui::Button& back =
        WithCtrl(AddIconButton(top, "undo"), Key::Z).OnClick(undo, &Undo::PerformUndo);
    Ui::Button& again =
        WithCtrl(AddIconButton(top, "redo"), Key::Y).OnClick(undo, &Undo::PerformRedo);
    editor.Add<HistoryButtons>(back, again);
    const auto testDrive = AddButton(top, "play", Strings::Get("editor.test"), Style::Main);

    const auto right = AddRow(middle, GAP).Stretch().Along(Align::End).Across(Align::End);
    // With the sheet's root as its canvas, AddDrone switches the whole editor screen off until the
    // drone is enabled. The row for the right sticks joins `right` before the inspector does, so
    // the sticks stand first.
    auto& drone = AddDrone({sheet.root, *touchPanel.dragPanel,
                            AddRow(middle).At(Anchor::BOTTOM_LEFT), AddRow(right, GAP), sliders});
    AddInspector(right, editor, controller);
    AddPalette(column, editor, controller);

    Object& bearings = editor.AddChild("Bearings");
    // Takes the drone's own camera, so that the axes stay in its view as it flies.
    AddBearings(bearings, drone.virtualCamera->GetObject());
    // From the side and above: the end of the start platform on the left, where the first piece
    // joins, and room for the road to go on into on the right.
    editor.Add<Controllers::ControllersManager>(FIRST_EYE, FIRST_LOOK);
    // The test drive button has no click handler yet; it is returned for the caller to connect.
    return {{sheet.root, drone.drone->GetObject(), bearings}, controller, testDrive};
}
