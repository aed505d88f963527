/*
 * Lays out the lobby: players and camera buttons on the left, the cars in the middle, and race
 * settings with the ready button on the right. AddLobbyScreen builds the parts in the order in
 * which they need each other, and puts the components that must outlast a hidden panel on the
 * lobby object. At the end LobbyManager receives the ready button, timer, map loader, settings,
 * spawner and seed field, which ties the panels into one flow.
 */
#include "Content/Screens/LobbyScreen.h"

#include "App/Interface/Tweens.h"
#include "App/ProjectKeys.h"
#include "Content/Menu/MapLibrary.h"
#include "Content/Screens/ChatPanel.h"
#include "Content/Screens/Theme.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Audio/Audio.h"
#include "Vehicle/Cameras/CameraDragArea.h"
#include "Vurevo/Lobby/LobbyManager.h"
#include "Vurevo/Session/SessionManager.h"

using namespace Theme;

namespace {

// The widths of the two side columns. AddCountdown also works out its place from them, so the
// number stays centred between the panels when either width changes.
constexpr float PLAYERS_WIDTH = 280;
constexpr float SETTINGS_WIDTH = 470;
constexpr float DEFAULT_PIECES = 20;
constexpr size_t SEED_DIGITS = 9;

void AddPlayersPanel(Object& column) {
    const auto panel = AddPanel(column).Spacing(GAP);
    const auto heading = AddRow(panel, GAP);
    AddHeading(heading, Strings::Get("lobby.players")).Flex();
    AddIcon(heading, "check-circle", 24, GOOD);
    AddText(heading).GetObject().Add<ReadyCount>();
    AddDivider(panel);
    const auto names = AddText(panel).Rich().AlignText(Anchor::TOP_LEFT);
    // The list has no fixed length, so the text shrinks to fit its label instead of running out of
    // it.
    names->SetOverflow(Ui::Label::Overflow::Shrink);
    names.GetObject().Add<PlayersList>();
}

// The button itself has no icon or text. Two plates cover it, one for each state, and ReadyButton
// gets both to switch between.
ReadyButton& AddReadyButton(Object& column) {
    const auto button = AddButton(column, "", "", Style::Quiet).Name("Ready Button").Height(80);
    const auto face = [&](Color color, std::string_view icon, const char* text) -> Object& {
        const auto plate = AddImage(button, color, CORNER).Stretch();
        plate->shade = 0.15f;
        const auto row = AddRow(plate).At(Anchor::CENTER);
        AddIcon(row, icon, 36);
        AddHeading(row, Strings::Get(text), 36);
        return plate;
    };
    // The green plate stands for a player who is ready and reads as waiting; the other one invites
    // the player to get ready.
    Object& ready = face(GOOD, "check", "lobby.waiting");
    Object& notReady = face(ACTION, "flag-checkered", "lobby.ready");
    return button.GetObject().Add<ReadyButton>(*button, ready, notReady);
}

LobbyMapLoader& AddMapChoice(Object& column, Object& lobby, ReadyButton& ready) {
    const auto name = AddText(AddLabeledRow(column, Strings::Get("lobby.map")), "-").Flex(2);
    // Sits on the lobby and not in the column, which starts hidden, so that the loader stays
    // active whichever mode is chosen.
    auto& loader = lobby.Add<LobbyMapLoader>(*name.AlignText(Anchor::RIGHT).Tint(SELECTION));
    Object& chooser = AddMapChooser(lobby, [&loader] { loader.Select(); });
    const auto choose = AddButton(column, "map", Strings::Get("lobby.chooseMap"));
    choose.OnClick(loader, [&chooser] { chooser.SetActive(true); });
    // Ties the button to the ready state, as the mode dropdown is, so that the map and the mode
    // come under the same block.
    choose.GetObject().Add<ReadyButtonBlock>(ready);
    return loader;
}

// What the settings panel hands back for wiring. The seed field and its button are here because
// their actions need LobbyManager, which is created later.
struct SettingsPanel {
    Object& root;
    LobbySettings& settings;
    LobbyMapLoader& mapLoader;
    Widget<Ui::TextField> seed;
    Widget<Ui::Button> newSeed;
};

SettingsPanel AddSettingsPanel(Object& column, Object& lobby, ReadyButton& ready) {
    const auto text = Strings::Get;
    const auto panel = AddPanel(column).Spacing(GAP);
    AddHeading(panel, text("lobby.race"));
    const auto mode =
        AddDropdown(panel, {text("lobby.generated"), text("lobby.custom")}).Name("Mode");
    mode.GetObject().Add<ReadyButtonBlock>(ready);

    const auto course = AddColumn(panel, GAP);
    const auto seedRow = AddLabeledRow(course, text("lobby.seed"));
    const auto seed = AddField(seedRow, {}, SEED_DIGITS, Ui::TextField::Content::Integer);
    seed.Width(190).Name("Seed Field");
    const auto newSeed = AddIconButton(seedRow, "dice-5").Name("New Seed");
    const auto pieces = AddSliderRow(
        course, text("lobby.pieces"),
        {LobbySettings::MIN_PROPS_COUNT, ProjectKeys::MAX_OBJECT_COUNT_INFINITY, 1}, AsNumber);
    // Set silently, as is the capacity below, so that giving a starting value doesn't count as a
    // change by the player.
    pieces->SetValueSilently(DEFAULT_PIECES);

    const auto map = AddColumn(panel, GAP).Hidden();
    LobbyMapLoader& mapLoader = AddMapChoice(map, lobby, ready);

    const auto room = AddColumn(panel, GAP);
    // Offline the group is hidden but still built, because the Setup below needs its capacity
    // slider and its segments in either case.
    room.GetObject().SetActive(!Network::IsOffline());
    AddDivider(room);
    const auto capacity = AddSliderRow(room, text("lobby.capacity"),
                                       {1, ProjectKeys::MAX_PLAYERS_TOTAL, 1}, AsNumber);
    capacity->SetValueSilently(ProjectKeys::MAX_PLAYERS_TOTAL);
    const auto open =
        AddSegments(room, {text("lobby.open"), text("lobby.closeOnStart"), text("lobby.closed")});

    auto& settings = lobby.Add<LobbySettings>(
        LobbySettings::Setup{mode, open, capacity, pieces, map, course, mapLoader});
    return {panel, settings, mapLoader, seed, newSeed};
}

Object& AddSummaryPanel(Object& column) {
    const auto panel = AddPanel(column).Spacing(GAP);
    AddHeading(panel, Strings::Get("lobby.race"));
    AddParagraph(panel).Tint(TEXT).GetObject().Add<RaceSummary>();
    AddCaption(panel, Strings::Get("lobby.hostChooses")).Wrap();
    return panel;
}

// The toggle stands for the view of all cars, which is the opposite of the showroom: on gives
// SetShowroom(false), off gives SetShowroom(true).
void AddCameraButtons(Object& column, CameraLogic& camera, LobbyCarSpawner& spawner) {
    const auto row = AddRow(column, GAP);
    const auto previous = AddIconButton(row, "chevron-left", Style::Glass).Name("Previous Car");
    const auto overview = AddIconToggle(row, "grid").Name("All Cars");
    const auto next = AddIconButton(row, "chevron-right", Style::Glass).Name("Next Car");
    // Matches the starting view without raising OnChanged, so the camera isn't told to switch
    // while the screen is being built.
    overview->SetOnSilently(true);
    overview->OnChanged.Subscribe(camera, [&camera](bool on) { camera.SetShowroom(!on); });

    // Switching the toggle off raises OnChanged and so moves the camera to the close view. It
    // holds the toggle by value, because the callbacks outlive this function.
    const auto closeUp = [overview] { overview->SetOn(false); };
    spawner.OnPlaced.Subscribe(camera, closeUp);
    // Leaves the overview first and then steps to the other car, in the order in which the clicks
    // were added.
    previous.OnClick(closeUp).OnClick(camera, &CameraLogic::PrevIndex);
    next.OnClick(closeUp).OnClick(camera, &CameraLogic::NextIndex);
}

StartTimer& AddCountdown(Object& area, Object& lobby, LobbySettings& settings) {
    const auto visual = AddBox(area, "Countdown").Stretch();
    // The free space isn't in the middle of the page, as the right column is wider: (280 - 470) /
    // 2 = -95. On a page 1200 wide it runs from 280 to 730, and its middle is 505, which is 600 -
    // 95.
    const Vec2 betweenPanels((PLAYERS_WIDTH - SETTINGS_WIDTH) / 2, 80);
    const auto count = AddHeading(visual, {}, 128).At(Anchor::CENTER, betweenPanels).Shadowed();
    count->outline = {.color = TEXT_ON_BRIGHT, .thickness = 4};
    count.GetObject().Add<UITween::ScaleTween>(
        UITween::ScaleTween::Setup{.startScale = Vec3(1.5f), .timing = {.duration = 0.4f}});

    auto& timer = lobby.Add<StartTimer>(visual, *count, settings);
    timer.OnCounted.Subscribe(timer, [count](int seconds) {
        // While seconds remain the number is plain and ticks; at 0 it turns green and the start
        // sound plays. Counting 2, 1, 0 gives two ticks and then the start.
        count.Tint(seconds > 0 ? TEXT : GOOD);
        Audio::PlayOneShot(Assets::Load<Sound>(seconds > 0 ? "Countdown" : "Go"));
    });
    return timer;
}

} // namespace

void AddLobbyScreen(Object& lobby, std::vector<Ref<Object>> places, ShowroomCamera& camera,
                    Object& middle) {
    Object& backdrop = AddScreen("Camera Drag", {.order = Order::CONTROLS}).root;
    backdrop.Add<Ui::Image>(Colors::CLEAR);
    backdrop.Add<CameraDragArea>();

    const Network::Room* room = Network::CurrentRoom();
    // The room is checked for null before its name is read, so with no room, as with an offline
    // one, the title falls back to the offline text.
    const Page page = AddPage(
        "Lobby", room && !Network::IsOffline() ? room->name : Strings::Get("lobby.offline"));
    page.title.Shadowed();
    page.back.OnClick(lobby.Add<PauseMenu>(), &PauseMenu::Exit);
    const auto columns = AddRow(page.body).Across(Align::Stretch).Flex();
    const auto left = AddColumn(columns).Width(PLAYERS_WIDTH);
    const auto stage = AddBox(columns, "Stage").Flex();
    const auto right = AddColumn(columns).Width(SETTINGS_WIDTH);

    const auto waiting = AddPlate(stage).At(Anchor::BOTTOM);
    AddSpinner(waiting, 28);
    AddText(waiting, Strings::Get("lobby.findingPlace"));
    // Created before the camera logic and the manager, since both take it. It also gets the plate
    // with the spinner, which covers the time until a place is found.
    auto& spawner = lobby.Add<LobbyCarSpawner>(std::move(places), waiting);

    AddPlayersPanel(left);
    AddSpacer(left);
    AddCameraButtons(left, lobby.Add<CameraLogic>(spawner, camera, middle), spawner);

    // Added before the spacer and the ready button so that the settings stand at the top, though
    // they are filled only afterwards: AddSettingsPanel needs the finished button.
    const auto panels = AddColumn(right);
    AddSpacer(right);
    ReadyButton& ready = AddReadyButton(right);
    const SettingsPanel panel = AddSettingsPanel(panels, lobby, ready);
    // Builds both views of the race, the settings to edit and the summary to read, and gives them
    // to one component to choose between.
    lobby.Add<MasterClientObject>(panel.root, &AddSummaryPanel(panels));
    AddChat(page.header, stage, true);

    StartTimer& timer = AddCountdown(page.content, lobby, panel.settings);
    auto& manager = lobby.Add<LobbyManager>(
        LobbyManager::Setup{ready, timer, panel.mapLoader, panel.settings, spawner, panel.seed});
    panel.newSeed.OnClick(manager, &LobbyManager::DrawSeed);
    // Uses the end of editing and not each keystroke, so that half a seed isn't sent to the room.
    panel.seed->OnEnded.Subscribe(manager, [&manager](const auto&) { manager.UpdateRoomProps(); });
}
