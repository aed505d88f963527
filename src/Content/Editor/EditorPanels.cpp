/*
 * Builds the editor's two panels: the palette, from which new elements are picked, and the
 * inspector, which shows the selected one. The functions here make the widgets, while ElementsUI,
 * GroupsUI and ElementInspector receive some of them as factories and call them for their tiles,
 * group buttons and property rows. The ElementsController links the panels: a spawned element is
 * selected through it, and its selection events show and hide the inspector.
 */
#include "Content/Editor/EditorScreen.h"
#include "Content/Elements/Roads.h"
#include "Map/Editor/ElementInspector.h"
#include "Map/Editor/Palette.h"

using namespace Theme;
using namespace MapConstructor;
using namespace MapConstructor::ElementsManager;

namespace {

constexpr float TILE = 108;
constexpr float TILE_NAME = 34; // two lines under the picture
constexpr float INSPECTOR_WIDTH = 376;

ElementBlock& AddElementTile(Object& content) {
    const Assembly assembly;
    const auto tile = AddTile(content).Size(TILE, TILE);
    // Leaves 104 by 72 of the 108 square for the picture, with the name in the strip beneath.
    const auto picture = AddPicture(tile).Stretch({2, 2, 2, TILE_NAME});
    const auto number = AddCaption(tile).At(Anchor::TOP_LEFT, {6, -2}).FontSize(16);
    const auto name = AddText(tile)
                          .At(Anchor::BOTTOM, {0, 2})
                          .Size(TILE - GAP, TILE_NAME)
                          .FontSize(15)
                          .Wrap()
                          .Centered();
    // The block gets the picture, number and name to fill in later; nothing is written into them
    // here.
    auto& block = tile.GetObject().Add<ElementBlock>(*picture, *number, *name);
    tile.OnClick(block, &ElementBlock::Click);
    return block;
}

// The open group's name stands apart at the end of the bar, so that a long one moves no button.
GroupsUI::BlockTemplate GroupButtons(Ui::Label& name) {
    // The returned function keeps a reference to the label, which must therefore live as long as
    // the buttons do. It also expects a ToggleGroup on the bar already.
    return [&name](Object& bar, const ElementsGroup& group) -> Ui::Button& {
        const Assembly assembly;
        const auto toggle =
            AddIconToggle(bar, group.Sprite, bar.Require<Ui::ToggleGroup>()).Name(group.Name);
        // Copies the group's name, so the handler does not depend on `group` staying alive. Only
        // switching on writes the label: a button going off could otherwise wipe out the name that
        // its successor has just set.
        toggle->OnChanged.Subscribe(name, [&name, key = group.Name](bool on) {
            if (on)
                name.SetText(Strings::Get(key));
        });
        return *toggle;
    };
}

// Makes `count` equal fields under a caption and hands them to a Fields component in the order x,
// y, z. The count can be 3 at most, as the letters in the fields' names come from "xyz".
template <class Fields>
Propertie& AddFieldsRow(Object& parent, const std::string& name, int count,
                        Ui::TextField::Content content) {
    const auto column = AddColumn(parent, 2);
    AddCaption(column, name);
    const auto row = AddRow(column, GAP);
    std::vector<Ref<Ui::TextField>> fields;
    for (int i = 0; i < count; ++i)
        fields.push_back(AddField(row, {}, 0, content)
                             .Flex()
                             .Width(0)
                             .Name(fmt::format("{} {}", name, "xyz"[i])));
    return column.GetObject().Add<Fields>(fields);
}

Propertie& AddPropertie(Object& parent, PropertieType type, const std::string& name) {
    using enum Ui::TextField::Content;
    // Types edited as text return from here. Bool and Enum go on to the shared row below, with the
    // caption and control side by side. A new type needs its own case, or it would end up as a
    // dropdown.
    switch (type) {
    case PropertieType::Float: return AddFieldsRow<FloatPropertie>(parent, name, 1, Decimal);
    case PropertieType::Float2: return AddFieldsRow<Float2Propertie>(parent, name, 2, Decimal);
    case PropertieType::Float3: return AddFieldsRow<Float3Propertie>(parent, name, 3, Decimal);
    case PropertieType::Int: return AddFieldsRow<IntPropertie>(parent, name, 1, Integer);
    case PropertieType::String: return AddFieldsRow<StringPropertie>(parent, name, 1, Line);
    case PropertieType::Bool:
    case PropertieType::Enum: break;
    }
    const auto row = AddRow(parent, GAP).Height(TARGET);
    AddCaption(row, name).Flex();
    if (type == PropertieType::Bool)
        return row.GetObject().Add<BoolPropertie>(*AddSwitch(row).Name(name));
    return row.GetObject().Add<EnumPropertie>(*AddDropdown(row).Width(212).Name(name));
}

} // namespace

void AddPalette(Object& parent, Object& editor, ElementsController& controller) {
    const auto panel = AddPanel(parent).Padding({GAP, GAP, GAP, 0}).Spacing(0);
    const auto bar = AddRow(panel, 2 * GAP).Height(TARGET + BAR_ROOM).Across(Align::Stretch);
    const List groups = AddList(bar, Ui::X);
    // Level with the buttons, above the list's scroll bar.
    const auto name = AddHeading(AddRow(bar).Padding({0, 0, GAP, BAR_ROOM}), {}, 26)
                          .Tint(SELECTION)
                          .Name("Open Group");
    const List tiles = AddList(AddRow(panel).Height(TILE + BAR_ROOM).Across(Align::Stretch), Ui::X);
    auto& grid = tiles.view.GetObject().Add<ElementsUI>(tiles.content.GetObject(), *tiles.view,
                                                        AddElementTile);
    // Spawns on the same grid whose x spacing the editor's ground grid draws.
    auto& explorer = editor.Add<ElementsExplorer>(grid, Roads::GRID);
    // A new element is selected at once, which also opens the inspector for it.
    explorer.OnElementSpawn.Subscribe(
        controller, [&controller](Element& element) { controller.Select(&element); });
    // Must come before GroupsUI, whose buttons look for this group on the bar.
    groups.content.GetObject().Add<Ui::ToggleGroup>();
    groups.content.GetObject().Add<GroupsUI>(explorer, GroupButtons(*name));
}

void AddInspector(Object& parent, Object& editor, ElementsController& controller) {
    const auto panel = AddPanel(parent)
                           .Name("Inspector")
                           .Width(INSPECTOR_WIDTH)
                           .Height(416)
                           .Padding(1.5f * GAP)
                           .Spacing(GAP)
                           .Hidden();
    const auto commands = AddRow(panel, GAP);
    const auto copy = AddButton(commands, "content-duplicate", Strings::Get("editor.copy")).Flex();
    // Ctrl+D; the plain key is left for other uses.
    copy.OnClick(controller, &ElementsController::Copy).Shortcut(Key::D)->shortcutNeedsCtrl = true;
    AddIconButton(commands, "delete", Style::Danger)
        .OnClick(controller, &ElementsController::Delete)
        .Shortcut(Key::Delete);
    AddIconButton(commands, "close")
        .Name("Unselect")
        .OnClick(controller, &ElementsController::Unselect)
        .Shortcut(Key::Escape);

    // The lambdas hold on to the panel's object through this reference, as the widget itself is a
    // local.
    Object& shown = panel;
    controller.OnSelect.Subscribe(shown, [&shown] { shown.SetActive(true); });
    controller.OnDeselect.Subscribe(shown, [&shown] { shown.SetActive(false); });
    // AddPropertie goes along as the factory for rows, which land in the scrolling list under the
    // commands.
    editor.Add<ElementInspector>(controller, AddList(panel).content.GetObject(), AddPropertie);
}
