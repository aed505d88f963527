/*
 * Puts together what lies over the road during a race: driving controls, place and checkpoint
 * plates, compass, players table and pause panel. AddHud comes first, because the Hud it returns
 * holds the rows and the content area that the other builders add to. Those builders mostly create
 * empty labels and attach race components that fill them. The table and the panel are screens of
 * their own, hidden at first and switched by pairs of buttons through Opens and Closes.
 */
#include "Content/Screens/RaceHud.h"

#include "App/Tools/RoomFacts.h"
#include "Content/Screens/DrivingControls.h"
#include "Content/Screens/Notices.h"
#include "Content/Screens/SettingsScreen.h"
#include "Race/Car/CameraLookBack.h"
#include "Race/Car/CarHorn.h"
#include "Race/Checkpoints/CheckpointManager.h"
#include "Race/Hud/CompasArrow.h"
#include "Race/Hud/RaceLabels.h"
#include "Race/Hud/RacePause.h"
#include "Race/Places/RacePlayersList.h"
#include "Race/Respawn/Respawner.h"
#include "Vurevo/Session/SessionManager.h"

using namespace Theme;

namespace {

// Shared by the place, checkpoint, compass and time plates, so that they line up along the top.
constexpr float PLATE_HEIGHT = 64;
// The caption row and the player rows are separate rows, so their columns meet only because both
// use these widths and let the name take the rest.
constexpr float TABLE_NUMBER_WIDTH = 40;
constexpr float TABLE_FIGURE_WIDTH = 132;

// Also hides the screen at once, so a screen wired up here starts closed. The handler keeps a
// plain reference to the screen, which must therefore exist for as long as the button can be
// pressed.
Widget<Ui::Button> Opens(Widget<Ui::Button> button, Object& screen) {
    screen.SetActive(false);
    return button.OnClick(screen, [&screen] { screen.SetActive(true); });
}

Widget<Ui::Button> Closes(Widget<Ui::Button> button, Object& screen) {
    return button.OnClick(screen, [&screen] { screen.SetActive(false); });
}

Widget<Ui::Label> AsFigure(Widget<Ui::Label> label) {
    return label.Width(TABLE_FIGURE_WIDTH).AlignText(Anchor::RIGHT);
}

// Given to RacePlayersList as the maker of its rows. The number is written once and belongs to the
// row, not to the player; row 1 gets the money colour. The constructor takes ping, name and
// checkpoint, which is not their order on the screen.
RacePlace::PlayerElement& AddPlayerRow(Object& list, int row) {
    const auto card = AddCard(list);
    AddHeading(card, std::to_string(row)).Width(TABLE_NUMBER_WIDTH).Tint(row == 1 ? MONEY : TEXT);
    const auto name = AddText(card).Flex();
    const auto checkpoint = AsFigure(AddText(card));
    const auto ping = AsFigure(AddCaption(card));
    return card.GetObject().Add<RacePlace::PlayerElement>(*ping, *name, *checkpoint);
}

// Fact is the component that writes the value: it goes on the label at the right, while the
// caption is fixed. The whole row is returned, so that a caller can act on caption and value
// together.
template <class Fact>
Widget<> AddFact(Object& parent, std::string_view captionKey) {
    const auto row = AddRow(parent);
    AddCaption(row, Strings::Get(captionKey));
    AddText(row).Flex().AlignText(Anchor::RIGHT).GetObject().template Add<Fact>();
    return row;
}

void AddRoomFacts(Object& parent) {
    const auto facts = AddColumn(AddCard(parent), GAP / 2).Flex();
    AddFact<NicknameText>(facts, "menu.driver");
    AddFact<RoomNameText>(facts, "menu.room").GetObject().Add<GameModeElement>(VurevoMode::Vurevo);
    Object& level = AddFact<LevelText>(facts, "menu.progress");
    Object& seed = AddFact<SeedText>(facts, "menu.seed");
    Object& map = AddFact<MapNameText>(facts, "menu.map");
    // PauseInfo gets the rows and not just their labels, so it can deal with a whole line, caption
    // included.
    facts.GetObject().Add<PauseInfo>(level, seed, map);
}

} // namespace

// The two rows start empty in opposite top corners. Later builders append to them, so the order in
// which a scene calls those builders is the order on the screen.
Hud AddHud(Object* parent) {
    const DrivingControls controls = AddDrivingControls(parent);
    controls.respawn.OnClick(Checkpoints::Respawner::RespawnPlayer).Shortcut(Key::R);
    controls.horn.GetObject().Add<HornButton>();
    controls.lookBack.GetObject().Add<CameraLookBack>(controls.lookBack.Part<Ui::Icon>());
    return {controls.root, controls.root.Add<Ui::Group>(), controls.content,
            AddRow(controls.content, GAP).At(Anchor::TOP_LEFT),
            AddRow(controls.content, GAP).At(Anchor::TOP_RIGHT)};
}

void AddPlace(const Hud& hud) {
    const auto plate = AddPlate(hud.standing).Height(PLATE_HEIGHT);
    AddIcon(plate, "trophy", 28, MONEY);
    AddHeading(plate, {}, 48).GetObject().Add<RacePlace::PlaceText>();
}

void AddCheckpointCount(const Hud& hud) {
    const auto plate = AddPlate(hud.standing).Height(PLATE_HEIGHT);
    AddIcon(plate, "flag-checkered", 28, GOOD);
    AddHeading(plate).GetObject().Add<Checkpoints::CheckpointText>();
}

void AddCompass(const Hud& hud, bool withTime) {
    const auto row = AddRow(hud.content, GAP).At(Anchor::TOP);
    const auto compass = AddPlate(row).Height(PLATE_HEIGHT);
    const auto arrow = AddIcon(compass, "navigation", 36, SELECTION);
    // A fixed width with the text at the right keeps the plate from changing size as the distance
    // gains or loses digits. The race time below has a fixed width for the same reason.
    const auto distance = AddHeading(compass).Width(96).AlignText(Anchor::RIGHT);
    // The component sits on the arrow icon's own object. The height icon starts as "equal", the
    // same sprite that is named for level height.
    arrow.GetObject().Add<Checkpoints::CompasArrow>(Checkpoints::CompasArrow::Setup{
        .distanceText = distance,
        .distancePostfix = "race.metres",
        .heightImage = AddIcon(compass, "equal", 24, TEXT_SECONDARY),
        .equalSprite = "equal",
        .upSprite = "chevron-double-up",
        .downSprite = "chevron-double-down",
        .angleOffset = 0});
    if (withTime)
        AddHeading(AddPlate(row).Height(PLATE_HEIGHT), {}, 40)
            .Width(164)
            .GetObject()
            .Add<RaceTimer::Timer>();
}

Object& AddPlayersTable(const Hud& hud) {
    const Page page = AddDialog("Players Table", Strings::Get("race.players"), 760);
    Opens(AddIconButton(hud.buttons, "account-multiple", Style::Glass).Name("Players"), page.root)
        .Shortcut(Key::Tab);
    Closes(page.back, page.root);
    // The back button already has Escape as its shortcut, so the header becomes a button too, to
    // carry Tab. Tab thus both opens and closes the table, and a press anywhere on the header
    // closes it.
    Closes(page.header.GetObject().Add<Ui::Button>(), page.root).Shortcut(Key::Tab);

    const auto captions = AddRow(page.body).Padding({2 * GAP, 0, 2 * GAP, 0});
    AddCaption(captions, "#").Width(TABLE_NUMBER_WIDTH);
    AddCaption(captions, Strings::Get("race.name")).Flex();
    AsFigure(AddCaption(captions, Strings::Get("race.checkpoints")));
    AsFigure(AddCaption(captions, Strings::Get("race.ping")));
    // The dialog is as tall as its content, while a list only takes room that is left over; the
    // fixed height gives the list something to fill.
    const List list = AddList(AddColumn(page.body).Height(400));
    page.root.Add<RacePlace::RacePlayersList>(list.content.GetObject(), *list.view, AddPlayerRow);
    return page.root;
}

Widget<> AddPausePanel(const Hud& hud, const char* respawnKey) {
    const Page page = AddDialog("Pause Panel", Strings::Get("race.pause"), 480);
    // Escape opens the panel here, and closes it through the shortcut that the dialog's back
    // button brings along.
    Opens(AddIconButton(hud.buttons, "pause", Style::Glass).Name("Pause"), page.root)
        .Shortcut(Key::Escape);
    Closes(page.back, page.root);
    // As on the settings page.
    if (!Input::IsTouchDevice())
        AddButton(page.header, "power", Strings::Get("ui.quit")).OnClick(AskToQuit);
    // On the root, which Opens has just hidden, so it is active only while the panel shows. It
    // also serves as the listener for the finish event below.
    auto& pause = page.root.Add<RacePause>();
    // The finish window takes its place: online the race may end while it is open.
    Checkpoints::CheckpointManager::OnFinishStatic.Subscribe(
        pause, [&root = page.root] { root.SetActive(false); });

    AddRoomFacts(page.body);
    // Added between the facts and the Resume button, so whatever a scene puts into this column
    // later still appears there.
    const auto own = AddColumn(page.body);
    Closes(AddButton(page.body, "play", Strings::Get("race.resume"), Style::Main), page.root);
    // Two handlers on one button: Closes hides the panel, and the second puts the player back on
    // the road.
    Closes(AddButton(page.body, "replay", Strings::Get(respawnKey)), page.root)
        .OnClick(Checkpoints::Respawner::RespawnPlayer);
    // False, since the settings opened from a race are not those of the first scene. The settings
    // page has a higher order than a dialog and so covers this panel.
    AddSettingsScreen(AddButton(page.body, "tune", Strings::Get("settings.title")), false);
    AddButton(page.body, "logout", Strings::Get("race.exit"))
        .OnClick(page.root.Add<PauseMenu>(), &PauseMenu::Exit);
    return own;
}
