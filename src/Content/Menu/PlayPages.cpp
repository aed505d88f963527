/*
 * Builds what lies behind the menu's play button: the choice of modes, two pages of levels, the
 * list of rooms and the loading screen. AddPlayPages creates them under one parent, puts the
 * MenuManager on that parent, and ties the mode buttons either to a page through Leads or to a
 * method of the manager. The chosen map is state shared with the library, so starting offline,
 * creating a room and joining one all clear it first.
 */
#include "App/CurrencyText.h"
#include "App/LevelProgress.h"
#include "Content/Menu/MenuPages.h"
#include "Map/Library/ImportedMapsList.h"
#include "Vurevo/Menu/LevelsContent.h"
#include "Vurevo/Menu/MenuManager.h"
#include "Vurevo/Menu/MenuWidgets.h"
#include "Vurevo/Menu/RoomList.h"

using namespace Theme;

namespace {

// Numbers of the piece sets, by which both the progress and the content of a levels page are
// looked up.
constexpr int EASY = 0, MEDIUM = 1;

// A race started from here is on a generated course, whatever was chosen in the library before.
void ForgetChosenMap() {
    MapConstructor::ImportedMapsList::SelectedMapPath.clear();
}

// The prefab that LevelsContent is given. The standing sets the look: a tick for a level that is
// done, a main-style tile for the next one, and a lock for the rest.
LevelsContent::LevelButtonUI AddLevelButton(Object& grid, int level,
                                            LevelsContent::Standing standing) {
    using enum LevelsContent::Standing;
    const auto tile = AddTile(grid, standing == Next ? Style::Main : Style::Secondary).Spacing(0);
    tile.Name(fmt::format("Level {}", level));
    AddHeading(tile, std::to_string(level), 40).Centered();
    AddIcon(tile,
            standing == Done   ? "check"
            : standing == Next ? "play"
                               : "lock",
            24, standing == Done ? GOOD : TEXT);
    // With onEnable off the tile does not pop in by itself. The tween is returned beside the tile
    // so that whoever holds them can start it.
    const UITween::ScaleTween::Setup popIn{.timing = {.duration = 0.35f, .onEnable = false}};
    return {tile, tile.GetObject().Add<UITween::ScaleTween>(popIn)};
}

// The key serves as the page's name and as the key of its title. The page starts hidden, and its
// back button returns to `back`.
Object& AddLevelsPage(Object& parent, Object& back, int pieceSet, const std::string& key) {
    const Page page =
        AddPage(key, Strings::Get(key), {.backdrop = Backdrop::Frosted, .parent = &parent});
    page.root.SetActive(false);
    Leads(page.back, page.root, back);
    // Progress is one ahead of the levels done: a value of 1 gives 0 done. The cap keeps the count
    // from passing MAX_LEVELS. It is worked out when the page is built, and the chip keeps that
    // text.
    const int done = std::min(LevelProgress::Of(pieceSet) - 1, LevelsContent::MAX_LEVELS);
    AddChip(page.header, "flag-checkered", fmt::format("{} / {}", done, LevelsContent::MAX_LEVELS));
    const List list = AddGridList(page.body, {.cell = {108, 100}, .rows = 5}, 1.5f * GAP);
    list.content.GetObject().Add<LevelsContent>(pieceSet, *list.view, AddLevelButton);
    return page.root;
}

RoomUI& AddRoomEntry(Object& list) {
    const auto tile = AddTile(list).Across(Align::Stretch).Height(68);
    const auto row = AddRow(tile).Padding({2 * GAP, 0});
    const auto name = AddText(row).Flex();
    AddIcon(row, "account-multiple", 28, TEXT_SECONDARY);
    const auto count = AddHeading(row).Width(96).AlignText(Anchor::RIGHT);
    auto& entry = tile.GetObject().Add<RoomUI>(AddSelectionFrame(tile).GetObject(), *name, *count);
    tile.Name("Room").OnClick(entry, &RoomUI::JoinRoom);
    return entry;
}

Object& AddRoomsPage(Object& parent) {
    const Page page = AddPage("Rooms", Strings::Get("menu.online"),
                              {.backdrop = Backdrop::Frosted, .parent = &parent});
    page.root.SetActive(false);
    // The instance is looked up at the press, not captured, because this page is built as an
    // argument for the MenuManager, before that object exists.
    page.back.OnClick([] { MenuManager::Instance->BackToMenu(); });
    // The component goes on the chip's label, since that is where the text is.
    AddChip(page.header, "earth").Part<Ui::Label>().GetObject().Add<VurevoStat>();

    const auto panel = AddPanel(page.body).Flex();
    const List list = AddList(panel);
    const auto empty = AddCaption(panel, Strings::Get("menu.noRooms")).At(Anchor::CENTER);
    const auto actions = AddRow(page.body).Along(Align::End);
    // The path has to be cleared before the room is created, or the room could take up a map
    // chosen earlier.
    AddButton(actions, "plus", Strings::Get("menu.createRoom")).OnClick([] {
        ForgetChosenMap();
        MenuManager::Instance->CreateVurevoInfinity();
    });
    const auto join =
        AddButton(actions, "login", Strings::Get("menu.join"), Style::Main).Width(240);
    // ForgetChosenMap is bound ahead of JoinRoom so that the old path is gone before joining. The
    // join button is itself part of the RoomList's Setup, which is why it is made first and bound
    // afterwards.
    join.OnClick(ForgetChosenMap)
        .OnClick(page.root.Add<RoomList>(RoomList::Setup{empty, list.content, AddRoomEntry, join}),
                 &RoomList::JoinRoom);
    return page.root;
}

Object& AddLoadingScreen(Object& parent) {
    const Sheet sheet = AddScreen("Loading", {Backdrop::Dim, Order::DIALOG, &parent});
    sheet.root.SetActive(false);
    const auto column = AddColumn(sheet.content).At(Anchor::CENTER).Across(Align::Center);
    AddSpinner(column, 64);
    // Most waits are over before there is time to read.
    const UITween::Timing fadeIn{.delay = 0.5f};
    // The text and the cancel button share one timing, so a wait shorter than half a second shows
    // just the spinner.
    AddText(column, Strings::Get("menu.loading"))
        .GetObject()
        .Add<UITween::AlphaTween>(true, fadeIn);
    AddButton(column, "close", Strings::Get("menu.cancel"))
        .Name("Cancel")
        .Shortcut(Key::Escape)
        .OnClick([] { MenuManager::Instance->CancelWait(); })
        .GetObject()
        .Add<UITween::AlphaTween>(true, fadeIn);
    return sheet.root;
}

} // namespace

// The play screen comes first, because the manager and both level pages take its root. The level
// pages return to it, and it returns to `home`.
Object& AddPlayPages(Object& parent, Object& home) {
    const ModeScreen play = AddModeScreen("Play Choice", parent);
    play.root.SetActive(false);
    Leads(AddIconButton(play.header, "arrow-left").Name("Back").Shortcut(Key::Escape), play.root,
          home);
    AddHeading(play.header, Strings::Get("menu.play"), TITLE_SIZE).Shadowed().Flex();
    AddMoneyChip(play.header)->GetObject().Add<CurrencyText>();

    // The rooms page and the loading screen are built inside the Setup and handed to the manager,
    // which has to show and hide them: nothing here links them through Leads.
    auto& menu = parent.Add<MenuManager>(
        MenuManager::Setup{AddRoomsPage(parent), AddLoadingScreen(parent), play.root});
    // The two directions are tied in different places: this call leads to the level page, and
    // AddLevelsPage binds the way back.
    Leads(AddModeButton(play.buttons, "leaf", "menu.easy", Needs::Nothing, Style::Main), play.root,
          AddLevelsPage(parent, play.root, EASY, "menu.easy"));
    Leads(AddModeButton(play.buttons, "fire", "menu.medium", Needs::Nothing), play.root,
          AddLevelsPage(parent, play.root, MEDIUM, "menu.medium"));
    // Clears the map first, as the library sends its own maps through the same
    // EnterInfinityOffline.
    AddModeButton(play.buttons, "dice-5", "menu.offline", Needs::Nothing)
        .OnClick(ForgetChosenMap)
        .OnClick(menu, &MenuManager::EnterInfinityOffline);
    // The one mode that needs the server. It opens the rooms without clearing the chosen map; the
    // create and join buttons there do so.
    AddModeButton(play.buttons, "earth", "menu.online", Needs::Server)
        .OnClick(menu, &MenuManager::OpenVurevoInfinity);
    return play.root;
}
