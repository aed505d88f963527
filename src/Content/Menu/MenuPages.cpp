/*
 * Makes the pieces that the main menu is put together from: a screen frame with room for a column
 * of buttons, a link between two screens, a mode button that can say why it is off, and two ways
 * to enter a nickname. The pieces keep references to the objects passed in and switch them on and
 * off later, so those objects must live as long as the buttons do. The nickname pieces put an
 * input component beside the field and forward the field's events to it.
 */
#include "Content/Menu/MenuPages.h"

#include "App/Interface/Tweens.h"
#include "App/Tools/MeshEffects.h"
#include "Vurevo/Menu/MenuWidgets.h"
#include "Vurevo/Menu/Nicknames.h"

using namespace Theme;

namespace {

constexpr float COLUMN_WIDTH = 400;
constexpr Vec2 REASON_PLACE{3.5f * GAP + TARGET, 1.25f * GAP};

} // namespace

ModeScreen AddModeScreen(std::string name, Object& parent) {
    const Sheet sheet = AddScreen(std::move(name), {.parent = &parent});
    const auto shade = AddImage(sheet.root, PANEL);
    // Covers the left 55 percent of the screen at full height. The gradient goes from 0.62 opaque
    // to clear, so the shade ends without an edge.
    shade.GetRect().SetAnchors({0, 0}, {0.55f, 1});
    shade->effect = GradientAsColor{PANEL.WithAlpha(0.62f), PANEL.WithAlpha(0)};
    // The shade was added after the sheet's content and would lie over it; the first place among
    // the siblings puts it behind.
    shade.GetObject().SetSiblingIndex(0);

    const auto column = AddColumn(sheet.content).Stretch();
    const auto header = AddRow(column, 1.5f * GAP).Height(TARGET);
    const auto body = AddRow(column).Flex();
    return {sheet.root, header, AddColumn(body, 1.25f * GAP).Width(COLUMN_WIDTH)};
}

// Adds a handler and gives the button back, so calls can be chained. The old screen goes off
// before the new one comes on.
Widget<Ui::Button> Leads(Widget<Ui::Button> button, Object& from, Object& to) {
    return button.OnClick(to, [&from, &to] {
        from.SetActive(false);
        to.SetActive(true);
    });
}

Widget<Ui::Button> AddModeButton(Object& parent, std::string_view icon, const std::string& key,
                                 Needs needs, Style style) {
    // A button fades when it is off, so the reason lies over it and a backing under it.
    const auto backing = AddColumn(parent);
    backing.GetObject().Add<Ui::Image>(PANEL, CORNER);
    // The key needs a partner that ends in "About": "menu.easy" also looks up "menu.easyAbout".
    const auto button =
        AddMenuButton(backing, icon, Strings::Get(key), Strings::Get(key + "About"), style);
    // Takes the last label in the button as the caption, so it depends on the order in which
    // AddMenuButton adds them. There must be at least one, as back() on an empty list is
    // undefined.
    ButtonConnectionState::Setup setup{
        .caption = button.GetObject().GetAllInChildren<Ui::Label>(Inactive::Include).back(),
        .reason = AddCaption(backing).At(Anchor::BOTTOM_LEFT, REASON_PLACE).Tint(TEXT)};
    // For Needs::Nothing the connection state keeps the Setup's default.
    if (needs == Needs::Server)
        setup.connectionState = ButtonConnectionState::ConnectedInternetAcces;
    button.GetObject().Add<ButtonConnectionState>(setup);
    return button;
}

void AddNicknameScreen(Object& parent, Object& next) {
    const Sheet sheet = AddScreen("Nickname Screen", {.parent = &parent});
    const auto panel = AddPanel(sheet.content).At(Anchor::LEFT).Width(520);
    // Starts 600 to the left, more than the panel's own width of 520, and slides in to its margin.
    panel.GetObject().Add<UITween::PositionTween>(Vec2(-600, 0), Vec2(2 * GAP, 0));
    AddHeading(panel, Strings::Get("nickname.title"), TITLE_SIZE);
    const auto underline = AddImage(panel, Color::Hex(0x007AE6), 2).Height(4);
    underline->effect = UVXAsColor{};
    const auto field = AddField(panel).Name("Nickname");
    AddCaption(panel, Strings::Get("nickname.rules"));
    const auto go = AddButton(panel, "flag-checkered", Strings::Get("nickname.go"), Style::Main)
                        .Name("Go")
                        .Shortcut(Key::Enter);

    auto& input = sheet.root.Add<NicknameInput>(*field, *go);
    field->OnChanged.Subscribe(input, [&input](const std::string&) { input.Input(); });
    // Submitting presses the button instead of calling SetNickname, so both ways run the same
    // handlers.
    field->OnSubmitted.Subscribe(input, [&button = *go](const std::string&) { button.Press(); });
    go.OnClick(input, &NicknameInput::SetNickname);
    // The next screen is held back until OnContinue, which then swaps the two.
    next.SetActive(false);
    input.OnContinue.Subscribe(input, [&screen = sheet.root, &next] {
        screen.SetActive(false);
        next.SetActive(true);
    });
}

// The small form for a row, with no button: the component is told when editing ends, not at each
// change as on the full screen.
void AddNicknameField(Object& row) {
    const auto plate = AddPlate(row).Padding({2 * GAP, 0, 0, 0});
    AddIcon(plate, "pencil", 24, TEXT_SECONDARY);
    const auto field = AddField(plate).Name("Nickname").Width(216);
    auto& input = field.GetObject().Add<NicknameInputField>(*field);
    field->OnEnded.Subscribe(input, [&input](const std::string&) { input.Input(); });
}
