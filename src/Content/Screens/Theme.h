// The look of every screen: its colours and sizes, and the builders that screens are made of.
//
//     using namespace Theme;
//
//     const Page page = AddPage("Garage", Strings::Get("garage.title"));
//     page.back.OnClick(garage, &Garage::Leave);
//     AddMoneyChip(page.header)->SetText("12 500");
//
//     auto panel = AddPanel(page.body).At(Anchor::TOP_RIGHT).Width(440);
//     AddHeading(panel, Strings::Get("garage.paint"));
//     AddSliderRow(panel, Strings::Get("garage.gloss"))->OnChanged.Subscribe(paint,
//     &Paint::SetGloss); auto actions = AddRow(panel); AddButton(actions, "restore",
//     Strings::Get("garage.reset")).Flex(); AddButton(actions, "check", Strings::Get("garage.buy"),
//     Style::Main).Flex();
//
// Everything is as large as its content unless told otherwise (see Widget.h). A column stretches
// its children to its width; a row centres them on its height. Texts shrink a little, and then end
// in an ellipsis, when they do not fit. Build inside a scene or a template.
#pragma once

#include "App/Interface/ToggleGroupIndexer.h"
#include "Content/Screens/Widget.h"
#include "Engine/Assets/Strings.h"
#include "Engine/Ui/Dropdown.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Joystick.h"
#include "Engine/Ui/ScrollView.h"
#include "Engine/Ui/Slider.h"
#include "Engine/Ui/TextField.h"

namespace Theme {

namespace Anchor = Ui::Anchor;
using Ui::Align;

inline constexpr Color PANEL = Color::Hex(0x121826, 0.88f);
inline constexpr Color GLASS = Color::Hex(0x0C1A38, 0.66f); // over the race
inline constexpr Color RAISED = Color::Hex(0x2B3650);       // buttons
inline constexpr Color CARD = Color::Hex(0xC8DCFF, 0.07f);  // rows and tiles on a panel
inline constexpr Color WELL = Color::Hex(0x070B14, 0.6f);   // fields and tracks
inline constexpr Color HAIRLINE = Color::Hex(0xFFFFFF, 0.1f);
inline constexpr Color TEXT = Color::Hex(0xF4F7FB);
inline constexpr Color TEXT_SECONDARY = Color::Hex(0x9AA7BD);
inline constexpr Color TEXT_ON_BRIGHT = Color::Hex(0x0B1220);
inline constexpr Color ACTION = Color::Hex(0xFF7A1A);
inline constexpr Color SELECTION = Color::Hex(0x18C8E6);
inline constexpr Color MONEY = Color::Hex(0xFFD23F);
inline constexpr Color GOOD = Color::Hex(0x23C97A);
inline constexpr Color DANGER = Color::Hex(0xF0484E);

inline constexpr float GAP = 8;
inline constexpr float MARGIN = 3 * GAP;   // within the safe area, and within a panel
inline constexpr float TARGET = 56;        // the smallest thing to press
inline constexpr float BAR_ROOM = 2 * GAP; // what a list keeps free for its scroll bar
inline constexpr float CORNER = 14;
inline constexpr float TEXT_SIZE = 22;
inline constexpr float CAPTION_SIZE = 20;
inline constexpr float HEADING_SIZE = 32;
inline constexpr float TITLE_SIZE = 44;

// Which canvas lies in front of which. An open dropdown is at 500.
namespace Order {
inline constexpr int CONTROLS = -10, HUD = 0, SCREEN = 10, DIALOG = 100;
inline constexpr int CURTAIN = 800, POPUP = 900, TOAST = 1000;
} // namespace Order

// --- Screens

enum class Backdrop {
    None,    // the world shows, and can be pressed
    Dim,     // darkened; this and the next two block whatever lies behind
    Frosted, // blurred and darkened
    Solid,   // hides the world, which a CameraStateManager then stops drawing
};

struct ScreenOptions {
    Backdrop backdrop = Backdrop::None;
    int order = Order::SCREEN;
    Object* parent = nullptr;
};

struct Sheet {
    Object& root;     // show and hide this
    Widget<> content; // the safe area less the margin; place things on it with At or Stretch
};

struct Page {
    Object& root;
    Widget<> header; // a row: what is added to it goes to the right
    Widget<Ui::Button> back;
    Widget<Ui::Label> title;
    Widget<> body;    // a column that fills the rest
    Widget<> content; // as in a Sheet
};

Sheet AddScreen(std::string name, const ScreenOptions& options = {});
// A screen with a title and the way back, which is named "Back" and is pressed by Escape.
Page AddPage(std::string name, std::string title, const ScreenOptions& options = {});
// The same parts as a panel in the middle of a dimmed screen; its way back is named "Close".
Page AddDialog(std::string name, std::string title, float width = 600, Object* parent = nullptr);

// Makes it swell into place each time it is shown.
void PopIn(Object& object);

// --- Containers

// A bare rectangle, to place things on.
Widget<> AddBox(Object& parent, std::string name = "Box");
Widget<> AddRow(Object& parent, float spacing = 2 * GAP);
Widget<> AddColumn(Object& parent, float spacing = 2 * GAP);
Widget<> AddGrid(Object& parent, const Ui::Grid::Setup& grid, float spacing = 2 * GAP);
// Pushes what follows it to the far end.
Widget<> AddSpacer(Object& parent);
Widget<Ui::Image> AddDivider(Object& parent);
// A frosted, padded column.
Widget<Ui::Image> AddPanel(Object& parent);
// A faint, padded row: one entry of a list.
Widget<Ui::Image> AddCard(Object& parent);
// A small, dark row that reads over the world and lets presses through.
Widget<Ui::Image> AddPlate(Object& parent);

struct List {
    Widget<Ui::ScrollView> view; // takes the room that is left in its row or column
    Widget<> content;
};

List AddList(Object& parent, int axis = Ui::Y, float spacing = GAP);
// Scrolls sideways when the grid has `rows`.
List AddGridList(Object& parent, const Ui::Grid::Setup& grid, float spacing = 2 * GAP);

// --- Things to look at

Widget<Ui::Label> AddHeading(Object& parent, std::string text = {}, float size = HEADING_SIZE);
Widget<Ui::Label> AddText(Object& parent, std::string text = {});
// Smaller and greyer.
Widget<Ui::Label> AddCaption(Object& parent, std::string text = {});
// Wraps.
Widget<Ui::Label> AddParagraph(Object& parent, std::string text = {});
Widget<Ui::Icon> AddIcon(Object& parent, std::string_view icon, float size = 28,
                         Color color = TEXT);
// Neither takes a size of its own, nor blocks presses.
Widget<Ui::Image> AddImage(Object& parent, Color color, float radius = 0);
Widget<Ui::Image> AddPicture(Object& parent, std::shared_ptr<Texture> texture = {},
                             float radius = GAP);
// An icon and a text on a plate.
Widget<Ui::Label> AddChip(Object& parent, std::string_view icon, std::string text = {},
                          Color color = TEXT);
Widget<Ui::Label> AddMoneyChip(Object& parent, std::string amount = {});
// Set its `fillAmount`.
Widget<Ui::Image> AddProgressBar(Object& parent, Color color = SELECTION);
Widget<> AddSpinner(Object& parent, float size = 48);

// --- Things to press

enum class Style {
    Secondary,
    Main, // one to a screen
    Danger,
    Good,
    Glass, // over the race
    Quiet, // no background until it is pointed at
};

// The icon may be empty.
Widget<Ui::Button> AddButton(Object& parent, std::string_view icon, std::string text,
                             Style style = Style::Secondary);
// Round, and named after its icon.
Widget<Ui::Button> AddIconButton(Object& parent, std::string_view icon,
                                 Style style = Style::Secondary, float size = TARGET);
// Large, with a line of explanation if there is one.
Widget<Ui::Button> AddMenuButton(Object& parent, std::string_view icon, std::string text,
                                 std::string caption = {}, Style style = Style::Secondary);
// An empty, centred column to fill: a cell of a grid.
Widget<Ui::Button> AddTile(Object& parent, Style style = Style::Secondary);
// A frame in the selection's colour around its parent.
Widget<Ui::Image> AddSelectionFrame(Object& parent, float radius = CORNER);
// Round, with an icon that lights up while it is on: a tool, a tab.
Widget<Ui::Toggle> AddIconToggle(Object& parent, std::string_view icon,
                                 Ref<Ui::ToggleGroup> group = {});

// Starts on the first option.
Widget<ToggleGroupIndexer> AddSegments(Object& parent, const std::vector<std::string>& options);
Widget<Ui::Toggle> AddSwitch(Object& parent);
Widget<Ui::Slider> AddSlider(Object& parent, const Ui::Slider::Range& range = {});
Widget<Ui::Dropdown> AddDropdown(Object& parent, std::vector<std::string> options = {});
Widget<Ui::TextField> AddField(Object& parent, std::string placeholder = {}, size_t limit = 0,
                               Ui::TextField::Content content = Ui::TextField::Content::Line);
Widget<Ui::Joystick> AddJoystick(Object& parent, Vec2 axes = {1, 1});

// A row with a text on the left, for a widget on the right: AddSegments(AddLabeledRow(list, t),
// ...)
Widget<> AddLabeledRow(Object& parent, std::string text);
// The whole row is the switch.
Widget<Ui::Toggle> AddSwitchRow(Object& parent, std::string text);

using Formatter = std::function<std::string(float)>;
std::string AsPercent(float value);
std::string AsNumber(float value);
// With its value at the right end, unless there is no formatter.
Widget<Ui::Slider> AddSliderRow(Object& parent, std::string text,
                                const Ui::Slider::Range& range = {}, Formatter format = AsPercent);

} // namespace Theme
