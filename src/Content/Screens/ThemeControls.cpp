// The theme's things to press.
#include "Content/Screens/Theme.h"

namespace Theme {
namespace {

constexpr Color KNOB_SHADOW = Color::Hex(0x000000, 0.4f);

// Secondary has no case of its own and gets RAISED from the default, as would a style added later
// without one.
Color BackgroundOf(Style style) {
    switch (style) {
    case Style::Main: return ACTION;
    case Style::Danger: return DANGER;
    case Style::Good: return GOOD;
    case Style::Glass: return GLASS;
    case Style::Quiet: return Colors::CLEAR;
    default: return RAISED;
    }
}

bool IsBright(Style style) {
    return style == Style::Main || style == Style::Danger || style == Style::Good;
}

// Gives a container the face of a button, and the control that makes it one.
template <class T, class... Args>
Widget<T> MakePressable(Object& object, Style style, float radius, Args&&... args) {
    // The face and the control both go on `object` itself, not on a child. Widget::Part looks at
    // the root before its children, so a later Tint on the returned widget recolours this face and
    // leaves labels and icons alone.
    Ui::Image& face = object.Add<Ui::Image>(BackgroundOf(style), radius);
    if (style != Style::Quiet) {
        face.shade = 0.14f;
        face.outline = {1, Colors::WHITE.WithAlpha(style == Style::Secondary ? 0.1f : 0.22f)};
    }
    // Only Main glows, in its own colour.
    if (style == Style::Main)
        face.shadow = {16, {0, -3}, ACTION.WithAlpha(0.3f)};
    return object.Add<T>(std::forward<Args>(args)...);
}

Widget<Ui::Image> AddKnob(Object& parent, float size) {
    const auto knob = AddImage(parent, TEXT, Ui::ROUND).Size(size, size);
    knob->shadow = {8, {0, -2}, KNOB_SHADOW};
    return knob;
}

// Both faces fill the same box, and mirrored insets of 4 keep each knob off its end. No Toggle is
// added here: the caller chooses the object that carries it, the box in AddSwitch and the whole
// row in AddSwitchRow.
Ui::Toggle::Setup AddSwitchFace(Object& parent) {
    const auto face = AddBox(parent, "Switch").Size(8 * GAP, 4.5f * GAP);
    const auto off = AddImage(face, WELL, Ui::ROUND).Stretch();
    off->outline = {1, HAIRLINE};
    AddKnob(off, 28).At(Anchor::LEFT, {4, 0}).Tint(TEXT_SECONDARY);
    const auto on = AddImage(face, SELECTION, Ui::ROUND).Stretch();
    AddKnob(on, 28).At(Anchor::RIGHT, {-4, 0});
    return {on, off};
}

// The text is built twice, once per face, because ink and background change together. The faces
// flex inside the row; Stretch would take them out of it, and the segment could no longer get its
// width from its text.
Widget<Ui::Toggle> AddSegment(Object& parent, const std::string& text, Ui::ToggleGroup& group) {
    constexpr float INSET = GAP / 2;
    const auto segment = AddRow(parent).Name("Segment").Padding(INSET).Across(Align::Stretch);
    const auto addFace = [&](Color background, Color ink) {
        // The inner radius is smaller by the inset, so the curves of face and groove run parallel.
        const auto face = AddImage(segment, background, CORNER - INSET).Flex();
        face.GetObject().Add<Ui::Stack>(Ui::X).SetPadding({1.5f * GAP, 0});
        AddCaption(face, text).Flex().Centered().Tint(ink);
        return face;
    };
    // Braces evaluate from left to right, so the face for the selected state is built first.
    const Ui::Toggle::Setup setup{addFace(SELECTION, TEXT_ON_BRIGHT),
                                  addFace(Colors::CLEAR, TEXT_SECONDARY), group};
    return MakePressable<Ui::Toggle>(segment.MinSize(TARGET, 0), Style::Quiet, CORNER, setup);
}

// AddDropdown hands this over as a callback. It reads the options and the value when it runs, so
// the check mark shows the choice at that moment.
void BuildDropdownList(Ui::Dropdown& dropdown, Object& list) {
    Ui::Image& face = list.Add<Ui::Image>(Color::Hex(0x1D2639), CORNER);
    face.outline = {1, HAIRLINE};
    face.shadow = {32, {0, -8}, Colors::BLACK.WithAlpha(0.5f)};
    list.Add<Ui::Stack>(Ui::Y).SetPadding(GAP);
    const List rows = AddList(list, Ui::Y, 0);
    // The stack above already keeps the rows off the edge, so the list's own padding is cleared.
    rows.view.Padding(0);
    for (int index = 0; index < int(dropdown.Options().size()); ++index) {
        const bool chosen = index == dropdown.Value();
        const auto row = AddRow(rows.content).Height(TARGET).Padding({1.5f * GAP, 0});
        AddText(row, dropdown.Options()[index]).Flex().Tint(chosen ? SELECTION : TEXT);
        if (chosen)
            AddIcon(row, "check", 24, SELECTION);
        // The handler refers to the dropdown, so the dropdown owns the subscription and the two
        // end together. `index` is captured by value, because the loop goes on changing it.
        MakePressable<Ui::Button>(row, Style::Quiet, GAP).OnClick(dropdown, [&dropdown, index] {
            dropdown.Choose(index);
        });
    }
}

} // namespace

Widget<Ui::Button> AddButton(Object& parent, std::string_view icon, std::string text, Style style) {
    const auto row = AddRow(parent, GAP).Name("Button").Along(Align::Center).Height(TARGET);
    // An icon at the leading edge gets its own padding; without one, both ends use MARGIN.
    row.Padding({icon.empty() ? MARGIN : 2.5f * GAP, 0, MARGIN, 0});
    if (!icon.empty())
        AddIcon(row, icon);
    if (style == Style::Main)
        AddHeading(row, std::move(text), 28);
    else
        AddText(row, std::move(text));
    return MakePressable<Ui::Button>(row, style, CORNER);
}

Widget<Ui::Button> AddIconButton(Object& parent, std::string_view icon, Style style, float size) {
    const auto box = AddBox(parent, std::string(icon)).Size(size, size);
    // The icon takes 54% of the button, rounded to a whole size: 50 gives 27.
    AddIcon(box, icon, std::round(size * 0.54f));
    return MakePressable<Ui::Button>(box, style, Ui::ROUND);
}

Widget<Ui::Button> AddMenuButton(Object& parent, std::string_view icon, std::string text,
                                 std::string caption, Style style) {
    const bool bright = IsBright(style);
    const auto row = AddRow(parent).Name("Button").Height(10 * GAP).Padding({1.5f * GAP, 0});
    const auto badge = AddImage(row, bright ? Colors::WHITE.WithAlpha(0.2f) : WELL, CORNER - 4);
    AddIcon(badge.Size(TARGET, TARGET), icon, 34, bright ? TEXT : SELECTION);
    // The column flexes and so pushes the chevron to the far end; the spacing of -2 draws the
    // caption up to the heading.
    const auto texts = AddColumn(row, -2).Flex();
    AddHeading(texts, std::move(text));
    if (!caption.empty())
        AddCaption(texts, std::move(caption)).Tint(bright ? TEXT : TEXT_SECONDARY);
    AddIcon(row, "chevron-right", 32, bright ? TEXT : TEXT_SECONDARY);

    const auto button = MakePressable<Ui::Button>(row, style, CORNER);
    // This has to follow MakePressable. Before it the row has no graphic of its own, and Tint
    // would recolour one further down.
    if (style == Style::Secondary)
        button.Tint(Color::Hex(0x1B2438, 0.94f));
    return button;
}

Widget<Ui::Button> AddTile(Object& parent, Style style) {
    // The tile comes back empty, and what the caller adds is centred both ways.
    const auto tile = AddColumn(parent, GAP / 2).Name("Tile").Padding(GAP);
    return MakePressable<Ui::Button>(tile.Along(Align::Center).Across(Align::Center), style,
                                     CORNER);
}

Widget<Ui::Image> AddSelectionFrame(Object& parent, float radius) {
    // Stretched, the frame takes no room in its parent's row or column.
    const auto frame = AddImage(parent, SELECTION, radius).Name("Selection").Stretch();
    frame->stroke = 3;
    return frame;
}

Widget<Ui::Toggle> AddIconToggle(Object& parent, std::string_view icon,
                                 Ref<Ui::ToggleGroup> group) {
    const auto box = AddBox(parent, std::string(icon)).Size(TARGET, TARGET);
    const auto off = AddIcon(box, icon, 30);
    // The disc for the on state covers the box and carries its own copy of the icon, in an ink
    // that reads on the bright colour.
    const auto on = AddImage(box, SELECTION, Ui::ROUND).Stretch();
    AddIcon(on, icon, 30, TEXT_ON_BRIGHT);
    return MakePressable<Ui::Toggle>(box, Style::Secondary, Ui::ROUND,
                                     Ui::Toggle::Setup{on, off, std::move(group)});
}

Widget<ToggleGroupIndexer> AddSegments(Object& parent, const std::vector<std::string>& options) {
    // With as many columns as options, the segments stay in one row.
    Object& row = AddGrid(parent, {.cell = {Ui::FIT, TARGET}, .columns = int(options.size())}, 0)
                      .Name("Segments");
    row.Add<Ui::Image>(WELL, CORNER);
    // The group must exist before the segments, since each toggle is given it. The indexer comes
    // last and takes the toggles in the order of `options`, so a value of 2 means the third
    // option.
    Ui::ToggleGroup& group = row.Add<Ui::ToggleGroup>();
    std::vector<Ref<Ui::Toggle>> toggles;
    for (const std::string& option : options)
        toggles.emplace_back(*AddSegment(row, option, group));
    auto& indexer = row.Add<ToggleGroupIndexer>(std::move(toggles));
    indexer.SetValueWithoutNotify(0);
    return indexer;
}

Widget<Ui::Toggle> AddSwitch(Object& parent) {
    Object& box = AddBox(parent, "Switch").Size(8 * GAP, TARGET);
    return box.Add<Ui::Toggle>(AddSwitchFace(box));
}

Widget<Ui::Slider> AddSlider(Object& parent, const Ui::Slider::Range& range) {
    constexpr float KNOB = 28;
    Object& box = AddBox(parent, "Slider").Height(TARGET).MinSize(15 * GAP, 0).Width(Ui::FIT);
    const auto track = AddImage(box, Color::Hex(0x9AA7BD, 0.28f), Ui::ROUND);
    // Half a knob is left free at either end, so a knob centred on the end of the track stays
    // inside the box. The vertical margins leave a track of TARGET - (TARGET - GAP) = GAP in
    // height.
    track.Stretch({KNOB / 2, (TARGET - GAP) / 2});
    const auto fill = AddImage(track, SELECTION, Ui::ROUND).Stretch();
    const auto knob = AddKnob(track, KNOB);
    return box.Add<Ui::Slider>(
        Ui::Slider::Setup{track.GetRect(), fill.GetRect(), knob.GetRect(), range});
}

Widget<Ui::Dropdown> AddDropdown(Object& parent, std::vector<std::string> options) {
    const auto row = AddRow(parent, GAP).Name("Dropdown").Height(TARGET).MinSize(30 * GAP, 0);
    const auto caption = AddText(row.Padding({2.5f * GAP, 0, 1.5f * GAP, 0})).Flex();
    AddIcon(row, "chevron-down", 28, TEXT_SECONDARY);
    const auto dropdown = MakePressable<Ui::Dropdown>(
        row, Style::Secondary, CORNER, Ui::Dropdown::Setup{caption, BuildDropdownList});
    // The options follow once the control exists and holds its caption, which was created without
    // a text.
    dropdown->SetOptions(std::move(options));
    return dropdown;
}

Widget<Ui::TextField> AddField(Object& parent, std::string placeholder, size_t limit,
                               Ui::TextField::Content content) {
    const bool tall = content == Ui::TextField::Content::Lines;
    Object& box = AddBox(parent, "Field").Height(tall ? 2 * TARGET : TARGET).MinSize(10 * GAP, 0);
    box.Add<Ui::Image>(WELL, CORNER).outline = {1, Colors::WHITE.WithAlpha(0.16f)};
    const auto frame = AddSelectionFrame(box);
    frame->stroke = 2;

    // The mask sits on an inner box, so it clips long text but not the background or the frame.
    // Label and hint share the same area.
    Object& window = AddBox(box, "Window").Stretch({2 * GAP, 1.5f * GAP});
    window.Add<Ui::Mask>();
    const auto label = AddText(window).Stretch();
    const auto hint = AddText(window, std::move(placeholder)).Stretch();
    hint.Tint(TEXT_SECONDARY.WithAlpha(0.7f)).AlignText(tall ? Anchor::TOP_LEFT : Anchor::LEFT);
    return box.Add<Ui::TextField>(
        Ui::TextField::Setup{label, hint, frame, SELECTION, content, limit});
}

Widget<Ui::Joystick> AddJoystick(Object& parent, Vec2 axes) {
    constexpr float KNOB = 10 * GAP;
    // An axis that is 0 leaves just the knob's size: axes of (1, 0) give a base 23 GAP wide and 10
    // GAP high, (1, 1) one of 23 by 23.
    const Vec2 size = KNOB + axes * 13.0f * GAP;
    const auto base = AddImage(parent, GLASS, Ui::ROUND).Name("Joystick").Size(size.x, size.y);
    base->outline = {2, Colors::WHITE.WithAlpha(0.3f)};
    const auto knob = AddKnob(base, KNOB);
    knob->shade = 0.2f;
    return base.GetObject().Add<Ui::Joystick>(knob.GetRect(), axes);
}

Widget<> AddLabeledRow(Object& parent, std::string text) {
    const Widget<> row = AddRow(parent).MinSize(0, TARGET);
    // The text takes the spare room, so a control added afterwards lands at the far end. The row's
    // height is only a minimum, which lets wrapped text make it taller.
    AddText(row, std::move(text)).Flex().MinSize(12 * GAP, 0).Wrap();
    return row;
}

Widget<Ui::Toggle> AddSwitchRow(Object& parent, std::string text) {
    Object& row = AddLabeledRow(parent, std::move(text));
    // The toggle belongs to the row, label included, and the row is also the returned widget's
    // root.
    return row.Add<Ui::Toggle>(AddSwitchFace(row));
}

std::string AsPercent(float value) {
    // Halves round away from zero: 0.125 becomes 13%.
    return fmt::format("{}%", std::lround(value * 100));
}

std::string AsNumber(float value) {
    // Adding zero turns -0 into 0.
    return fmt::format("{:g}", std::round(value * 100) / 100 + 0.0f);
}

Widget<Ui::Slider> AddSliderRow(Object& parent, std::string text, const Ui::Slider::Range& range,
                                Formatter format) {
    const Widget<> row = AddLabeledRow(parent, std::move(text)).Spacing(GAP);
    // The label flexes too, so it and the slider share the spare room.
    const auto slider = AddSlider(row, range).Flex();
    // Without a formatter the row shows no value.
    if (format) {
        Ui::Label& value =
            *AddCaption(row, format(slider->Value())).Width(TARGET).AlignText(Anchor::RIGHT);
        // The label owns the subscription, since the handler writes to it. `format` is copied into
        // the handler, because the parameter is gone once this function returns.
        slider->OnShown.Subscribe(value,
                                  [&value, format](float now) { value.SetText(format(now)); });
    }
    // The component is the slider but the root is the row, so At or Hidden acts on the label and
    // value as well.
    return {*slider, row};
}

} // namespace Theme
