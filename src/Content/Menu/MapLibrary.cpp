/*
 * Builds two screens over the player's imported maps from one shared layout. AddLibrary makes the
 * page, with the list of maps and the pack card on the left and the details of the selected map on
 * the right, and gives the widgets to an ImportedMapsList that runs them. It leaves an empty row
 * for actions. AddMapLibrary fills that row with the menu's buttons and forwards the list's play
 * and edit events to the MenuManager, while AddMapChooser adds one select button that reports
 * through a callback.
 */
#include "Content/Menu/MapLibrary.h"

#include "App/DeliveryAsset.h"
#include "Map/File/MapAlert.h"
#include "Map/Library/ImportedMapsList.h"
#include "Map/Library/MapPack.h"
#include "Vurevo/Menu/MenuManager.h"

using namespace MapConstructor;
using namespace Theme;

namespace {

// Names the pack for both MapPack and DeliveryAsset, which must agree on it.
constexpr const char* EXAMPLE_PACK = "example-maps";
constexpr float ROW_PICTURE = 80;
constexpr float LARGE_PICTURE = 336;

struct Thumbnail {
    Widget<> loading;
    Widget<Ui::Image> picture;
};

Thumbnail AddThumbnail(Object& parent, float size) {
    const auto well = AddImage(parent, WELL, GAP).Size(size, size);
    // The braces evaluate from left to right, so the spinner is made first and the picture, as the
    // later sibling, covers it.
    return {AddSpinner(well, 40).At(Anchor::CENTER), AddPicture(well).Stretch()};
}

// The row prefab of ImportedMapsList. The texts and the picture are left empty here, and
// ImportedMapUI gets hold of them through its Setup.
ImportedMapUI& AddMapRow(Object& list) {
    const auto tile = AddTile(list).Name("Map").Across(Align::Stretch);
    const auto row = AddRow(tile);
    const Thumbnail thumbnail = AddThumbnail(row, ROW_PICTURE);
    const auto texts = AddColumn(row, 0).Flex();
    const auto name = AddText(texts).FontSize(26);
    const auto author = AddCaption(texts);
    auto& entry = tile.GetObject().Add<ImportedMapUI>(ImportedMapUI::Setup{
        AddSelectionFrame(tile).GetObject(), thumbnail.picture, thumbnail.loading, name, author});
    tile.OnClick(entry, &ImportedMapUI::Click);
    return entry;
}

// Two components share the card: DeliveryAsset has the download and the delete button, MapPack
// adds the pack's maps to the library. Needs the finished list, because it subscribes it to the
// pack.
void AddPackCard(Object& parent, ImportedMapsList& maps) {
    const auto card = AddCard(parent).Spacing(GAP);
    const auto texts = AddColumn(card, GAP).Flex();
    AddText(texts, Strings::Get("library.pack"));
    const auto bar = AddProgressBar(texts);
    const auto download = AddIconButton(card, "download").Name("Download pack");
    const auto remove = AddIconButton(card, "delete").Name("Delete pack");
    const auto add = AddButton(card, "", Strings::Get("library.add")).Name("Add pack");

    // Must exist before the DeliveryAsset, whose Setup refers to it.
    auto& pack = card.GetObject().Add<MapPack>(EXAMPLE_PACK);
    auto& delivery = card.GetObject().Add<DeliveryAsset>(
        DeliveryAsset::Setup{EXAMPLE_PACK, add, download, remove, bar, bar, pack});
    download.OnClick(delivery, &DeliveryAsset::Load);
    remove.OnClick(delivery, &DeliveryAsset::Delete);
    add.OnClick(pack, &MapPack::AddToLibrary);
    // Rebuilds the rows once the pack is added, so that its maps appear while the screen is open.
    pack.OnAdded.Subscribe(maps, &ImportedMapsList::Rebuild);
    delivery.FailedToLoad.Subscribe(
        delivery, [] { MapAlert::LoadError(Strings::Get("library.packFailed")); });
}

// Takes the key of a string, not the text. The hint is anchored to the panel's centre, not to the
// top where a list would begin.
Widget<> AddHint(Object& panel, std::string_view icon, const std::string& key) {
    const auto hint = AddColumn(panel).At(Anchor::CENTER).Width(380).Across(Align::Stretch);
    AddIcon(AddRow(hint).Along(Align::Center), icon, 64, TEXT_SECONDARY);
    AddParagraph(hint, Strings::Get(key)).Centered().Tint(TEXT_SECONDARY);
    return hint;
}

struct Library {
    Page page;
    ImportedMapsList& maps;
    Widget<> actions; // a row, shown while a map is selected
};

// The order decides what the page lies over: the menu passes SCREEN, the lobby's chooser DIALOG.
// The back button is left unbound for the caller.
Library AddLibrary(Object& parent, int order) {
    const Page page =
        AddPage("Map Library", Strings::Get("menu.maps"), {Backdrop::Frosted, order, &parent});
    page.root.SetActive(false);
    const auto halves = AddRow(page.body).Across(Align::Stretch).Flex();

    const auto shelf = AddPanel(halves).Width(500).Padding(2 * GAP);
    const List list = AddList(shelf);
    const auto noMaps = AddHint(shelf, "import", "library.empty");

    const auto panel = AddPanel(halves).Flex();
    const auto noSelection = AddHint(panel, "map", "library.choose");
    const auto selected = AddColumn(panel).Flex();
    const auto top = AddRow(selected, MARGIN).Height(LARGE_PICTURE);
    const auto picture = AddThumbnail(top, LARGE_PICTURE).picture;
    const auto facts = AddColumn(top).Flex();
    const auto name = AddHeading(facts, {}, 40);
    // Adds a small caption with an empty text under it and returns that text, so the list can fill
    // in the value later.
    const auto addFact = [&facts](const char* key) {
        const auto fact = AddColumn(facts, 0);
        AddCaption(fact, Strings::Get(key));
        return AddText(fact).FontSize(26);
    };
    const auto author = addFact("library.author");
    const auto mode = addFact("library.mode");
    // The description has a list of its own, so a long one scrolls while the facts above and the
    // actions below keep their places.
    const auto description = AddParagraph(AddList(selected).content);

    // The list keeps mapPrefab and calls it after this function has returned. It therefore
    // captures the object that holds the rows, not the local `list`.
    auto& maps = page.root.Add<ImportedMapsList>(ImportedMapsList::Setup{
        .mapPrefab = [&rows = list.content.GetObject()]() -> ImportedMapUI& {
            return AddMapRow(rows);
        },
        .scrollRect = list.view,
        .noMapsText = noMaps,
        .noSelectedText = noSelection,
        .selectedMapUI = selected,
        .image = picture,
        .name = name,
        .author = author,
        .description = description,
        .gameMode = mode,
    });
    AddPackCard(shelf, maps);
    AddButton(page.header, "import", Strings::Get("library.import"))
        .OnClick(maps, &ImportedMapsList::ImportMap);
    // The row is a child of `selected`, which is also the list's selectedMapUI, so the actions
    // come and go with the details. Made last, it stands under the description.
    return {page, maps, AddRow(selected, GAP)};
}

} // namespace

Page AddMapLibrary(Object& parent, MenuManager& menu) {
    const auto [page, maps, actions] = AddLibrary(parent, Order::SCREEN);
    AddIconButton(actions, "delete").Name("Delete").OnClick(maps, &ImportedMapsList::DeleteMap);
    AddIconButton(actions, "export").Name("Export").OnClick(maps, &ImportedMapsList::ExportMap);
    AddIconButton(actions, "share-variant").Name("Share").OnClick(maps, &ImportedMapsList::Share);
    // Takes up the free width, which parts the icon buttons from edit and play at the far end.
    AddSpacer(actions);
    AddButton(actions, "pencil", Strings::Get("library.edit"))
        .OnClick(maps, &ImportedMapsList::EditMap);
    AddButton(actions, "play", Strings::Get("menu.play"), Style::Main)
        .Width(200)
        .OnClick(maps, &ImportedMapsList::PlayMap);

    // The buttons above call the list, not the menu. The menu hears of a map through these events,
    // so the list needs to know nothing of MenuManager.
    maps.OnPlayOffline.Subscribe(menu, &MenuManager::EnterInfinityOffline);
    maps.OnPlayOnline.Subscribe(menu, &MenuManager::CreateVurevoInfinity);
    maps.OnEdit.Subscribe(menu, &MenuManager::OpenConstructor);
    return page;
}

Object& AddMapChooser(Object& parent, std::function<void()> onChosen) {
    const auto [page, maps, actions] = AddLibrary(parent, Order::DIALOG);
    // Captures the root object and not the local page, and is copied into the select button's
    // handler below. Used alone for the back button, it leaves without calling onChosen.
    const auto close = [&root = page.root] { root.SetActive(false); };
    page.back.OnClick(close);
    AddSpacer(actions);
    AddButton(actions, "check", Strings::Get("library.select"), Style::Main)
        .Width(240)
        .OnClick(maps, [&list = maps, onChosen = std::move(onChosen), close] {
            // When SelectMap gives false, the dialog stays open and the caller hears nothing.
            // Otherwise onChosen runs first, while the dialog is still active.
            if (list.SelectMap()) {
                onChosen();
                close();
            }
        });
    return page.root;
}
