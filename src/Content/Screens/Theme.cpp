// Screens, containers and things to look at. The things to press are in ThemeControls.cpp.
#include "Content/Screens/Theme.h"

#include "App/Interface/CameraState.h"
#include "App/Interface/DeviceChange.h"
#include "App/Interface/Tweens.h"
#include "App/Interface/UIBlurQuality.h"
#include "Engine/Scene/Time.h"
#include "Engine/Ui/Canvas.h"

namespace Theme {
namespace {

// Turns its object at a steady pace, a full turn in 360 / 400 = 0.9 seconds.
class Spin final : public Component {
    void OnFrame() override {
        constexpr double DEGREES_PER_SECOND = -400;
        // The angle comes from the clock and not from a sum of frame steps, so it does not depend
        // on the frame rate. After 1 second it is fmod(-400, 360) = -40. The remainder is taken in
        // double before narrowing, because a float would lose precision as the time grows.
        const auto angle = float(std::fmod(Time::RealNow() * DEGREES_PER_SECOND, 360));
        GetObject().SetLocalRotation(AngleAxis(angle, Axis::FORWARD));
    }
};

// The flag asks for the blur, and the component added to the same object goes with it. Anything
// frosted should come through here, so that it gets both.
void Frost(Ui::Image& image) {
    image.blursBackdrop = true;
    image.GetObject().Add<UIBlurImageQuality>();
}

// The image goes on the canvas root and not on the safe area, so it reaches the edges of the
// display. None adds no image at all.
void AddBackdrop(Object& root, Backdrop backdrop) {
    switch (backdrop) {
    case Backdrop::None: break;
    case Backdrop::Dim: root.Add<Ui::Image>(Color::Hex(0x061028, 0.66f)); break;
    case Backdrop::Frosted: Frost(root.Add<Ui::Image>(Color::Hex(0x12306E, 0.55f))); break;
    case Backdrop::Solid:
        root.Add<Ui::Image>(Color::Hex(0x22345C)).shade = 0.55f;
        root.Add<CameraState::CameraStatePanel>();
        break;
    }
}

// Behind every row, every column and the content of plain lists; the axis is the direction in
// which children follow one another.
Widget<> AddStack(Object& parent, std::string name, int axis, float spacing) {
    const Widget<> stack = AddBox(parent, std::move(name));
    stack.GetObject().Add<Ui::Stack>(axis).SetSpacing(spacing);
    return stack;
}

// Adds the background to an object that already exists, so a panel or card is a single object with
// both layout and image. The new name replaces "Row", "Column" or "Box".
Widget<Ui::Image> WithImage(Object& object, std::string name, Color color, float radius) {
    return Widget(object.Add<Ui::Image>(color, radius)).Name(std::move(name));
}

Widget<Ui::Label> AddLabel(Object& parent, std::string text, float size, Ui::Font font,
                           Color color) {
    return Widget(AddBox(parent, "Label").GetObject().Add<Ui::Label>(std::move(text), size, font))
        .Tint(color);
}

Widget<Ui::ScrollView> AddScrollView(Object& parent, int axis) {
    // The room for the scroll bar is kept on one side only, which depends on the direction of
    // scrolling.
    const Ui::Edges padding =
        axis == Ui::Y ? Ui::Edges(0, 0, BAR_ROOM, 0) : Ui::Edges(0, 0, 0, BAR_ROOM);
    return Widget(AddBox(parent, "List").GetObject().Add<Ui::ScrollView>(axis))
        .Flex()
        .Padding(padding);
}

} // namespace

// Three levels: the canvas root, the safe area that SafeAreaFix looks after, and the content inset
// by the margin. The inset has its own object so that the margin comes on top of the safe area.
// Callers show and hide the root.
Sheet AddScreen(std::string name, const ScreenOptions& options) {
    Object& root = Object::Create(std::move(name), options.parent);
    Ui::MakeCanvas(root, options.order);
    AddBackdrop(root, options.backdrop);
    Object& safeArea = AddBox(root, "Safe area").Stretch();
    safeArea.Add<SafeAreaFix>();
    return {root, AddBox(safeArea, "Content").Stretch(MARGIN)};
}

Page AddPage(std::string name, std::string title, const ScreenOptions& options) {
    const Sheet sheet = AddScreen(std::move(name), options);
    const auto column = AddColumn(sheet.content).Stretch();
    const auto header = AddRow(column).Name("Header").Height(TARGET);
    // The members in braces are built from left to right, and that is the order on the screen:
    // back button, then title, then the body below the header. Reordering the fields of Page would
    // rearrange the page.
    return {sheet.root,
            header,
            AddIconButton(header, "arrow-left").Name("Back").Shortcut(Key::Escape),
            AddHeading(header, std::move(title), TITLE_SIZE).Flex().Shadowed(),
            AddColumn(column).Name("Body").Flex(),
            sheet.content};
}

Page AddDialog(std::string name, std::string title, float width, Object* parent) {
    const Sheet sheet = AddScreen(std::move(name), {Backdrop::Dim, Order::DIALOG, parent});
    const auto panel = AddPanel(sheet.content).At(Anchor::CENTER).Width(width);
    // The panel grows with its content up to the reference height less 2 * 24 = 48, which leaves
    // the margin free above and below.
    panel.MaxSize(width, Ui::REFERENCE_SIZE.y - 2 * MARGIN);
    PopIn(panel);
    const auto header = AddRow(panel).Name("Header");
    return {sheet.root,
            header,
            AddIconButton(header, "close").Name("Close").Shortcut(Key::Escape),
            AddHeading(header, std::move(title)).Flex(),
            AddColumn(panel).Name("Body").Flex(),
            sheet.content};
}

void PopIn(Object& object) {
    using UITween::ScaleTween;
    // Starts at 92% of full size and takes 0.3 seconds.
    object.Add<ScaleTween>(
        ScaleTween::Setup{.startScale = Vec3(0.92f), .timing = {.duration = 0.3f}});
}

Widget<> AddBox(Object& parent, std::string name) {
    return Ui::AddRect(parent, std::move(name));
}

Widget<> AddRow(Object& parent, float spacing) {
    return AddStack(parent, "Row", Ui::X, spacing);
}

Widget<> AddColumn(Object& parent, float spacing) {
    return AddStack(parent, "Column", Ui::Y, spacing);
}

Widget<> AddGrid(Object& parent, const Ui::Grid::Setup& grid, float spacing) {
    const Widget<> box = AddBox(parent, "Grid");
    box.GetObject().Add<Ui::Grid>(grid).SetSpacing(spacing);
    return box;
}

// An empty box that takes the free room of its row or column; with no room left over it pushes
// nothing.
Widget<> AddSpacer(Object& parent) {
    return AddBox(parent, "Spacer").Flex();
}

Widget<Ui::Image> AddDivider(Object& parent) {
    // Only the height is set. The width comes from a parent that stretches its children, as a
    // column does.
    return AddImage(parent, HAIRLINE).Height(1);
}

Widget<Ui::Image> AddPanel(Object& parent) {
    // The column is made first and the image put on it, so the padding applies to the panel's
    // children and not to its background.
    const auto panel = WithImage(AddColumn(parent).Padding(MARGIN), "Panel", PANEL, CORNER);
    panel->outline = {1, HAIRLINE};
    panel->shadow = {32, {0, -8}, Color::Hex(0x050810, 0.4f)};
    Frost(*panel);
    return panel;
}

Widget<Ui::Image> AddCard(Object& parent) {
    // At least as high as the smallest thing to press, since a card may serve as a button.
    return WithImage(AddRow(parent).Padding({2 * GAP, GAP}), "Card", CARD, CORNER)
        .MinSize(0, TARGET);
}

Widget<Ui::Image> AddPlate(Object& parent) {
    // Half a gap above and below, with a least height of 6 * 8 = 48, so plates with small and with
    // larger texts look alike in a row.
    const auto plate = WithImage(AddRow(parent, GAP).Padding({2 * GAP, GAP / 2}), "Plate",
                                 PANEL.WithAlpha(0.8f), CORNER);
    plate->outline = {1, HAIRLINE};
    plate->blocksPointer = false;
    return plate.MinSize(0, 6 * GAP);
}

List AddList(Object& parent, int axis, float spacing) {
    const auto view = AddScrollView(parent, axis);
    // The content runs along the same axis as the scrolling. Add entries to the content and not to
    // the view.
    return {view, AddStack(view, "Content", axis, spacing)};
}

List AddGridList(Object& parent, const Ui::Grid::Setup& grid, float spacing) {
    // A grid with a fixed number of rows can only grow sideways, so it scrolls along X; with rows
    // at 0 it grows and scrolls downwards.
    const auto view = AddScrollView(parent, grid.rows > 0 ? Ui::X : Ui::Y);
    return {view, AddGrid(view, grid, spacing)};
}

Widget<Ui::Label> AddHeading(Object& parent, std::string text, float size) {
    return AddLabel(parent, std::move(text), size, Ui::Font::Heading, TEXT);
}

Widget<Ui::Label> AddText(Object& parent, std::string text) {
    return AddLabel(parent, std::move(text), TEXT_SIZE, Ui::Font::Body, TEXT);
}

Widget<Ui::Label> AddCaption(Object& parent, std::string text) {
    return AddLabel(parent, std::move(text), CAPTION_SIZE, Ui::Font::Body, TEXT_SECONDARY);
}

Widget<Ui::Label> AddParagraph(Object& parent, std::string text) {
    return AddText(parent, std::move(text)).Wrap().AlignText(Anchor::TOP_LEFT);
}

Widget<Ui::Icon> AddIcon(Object& parent, std::string_view icon, float size, Color color) {
    // The box gets the same size as the icon, so the layout keeps a square free for it.
    return Widget(AddBox(parent, "Icon").Size(size, size).GetObject().Add<Ui::Icon>(icon, size))
        .Tint(color);
}

Widget<Ui::Image> AddImage(Object& parent, Color color, float radius) {
    const auto image = WithImage(AddBox(parent), "Image", color, radius);
    // Images made here are decoration and often lie on top of a button, whose presses they must
    // not catch.
    image->blocksPointer = false;
    return image;
}

Widget<Ui::Image> AddPicture(Object& parent, std::shared_ptr<Texture> texture, float radius) {
    const auto picture = AddImage(parent, Colors::WHITE, radius);
    picture->texture = std::move(texture);
    return picture;
}

Widget<Ui::Label> AddChip(Object& parent, std::string_view icon, std::string text, Color color) {
    const auto plate = AddPlate(parent).Name("Chip").Padding({1.5f * GAP, 0, 2.5f * GAP, 0});
    plate->radius = Ui::ROUND;
    AddIcon(plate, icon, 28, color);
    // The result pairs the label with the whole plate, so that the arrow operator reaches the
    // text, as AddMoneyChip does to change its font.
    return {*AddText(plate, std::move(text)).Tint(color), plate};
}

Widget<Ui::Label> AddMoneyChip(Object& parent, std::string amount) {
    const auto chip = AddChip(parent, "coin", std::move(amount), MONEY).FontSize(28);
    chip->SetFont(Ui::Font::Heading);
    return chip;
}

Widget<Ui::Image> AddProgressBar(Object& parent, Color color) {
    // The track is 12 high and at least 96 wide.
    const auto track = AddImage(parent, WELL, Ui::ROUND).Height(1.5f * GAP).MinSize(12 * GAP, 0);
    // Returns the coloured bar, which covers the track in full, together with the track. The
    // fillAmount a caller sets is therefore that of the bar, while the track stays whole.
    return {*AddImage(track, color, Ui::ROUND).Stretch(), track};
}

// Two rings on top of each other: a faint full one that stands still, and a bright arc over 0.3 of
// the circle, or 108 degrees. Only the arc gets Spin. The line is an eighth of the size, so 6 at
// the default of 48.
Widget<> AddSpinner(Object& parent, float size) {
    const Widget<> spinner = AddBox(parent, "Spinner").Size(size, size);
    AddImage(spinner, HAIRLINE, Ui::ROUND).Stretch()->stroke = size / 8;
    const auto arc = AddImage(spinner, SELECTION, Ui::ROUND).Stretch();
    arc->stroke = size / 8;
    arc->fill = Ui::Image::Fill::Radial;
    arc->fillAmount = 0.3f;
    arc.GetObject().Add<Spin>();
    return spinner;
}

} // namespace Theme
