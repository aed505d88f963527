/*
 * Plays the map library as its user does: maps are written to temporary folders, the Maps screen
 * is worked by taps, and the rows, popups and files on disk are compared with what is expected. A
 * fixture test calls Start before anything else, because the game does not exist until then.
 * Import and export go through file dialogs answered in advance by WillPick, and slower work is
 * awaited with WaitUntil. Tests that look at pictures ask for an offscreen display. The last two
 * tests need no game and check only the file name given to a map's picture.
 */
#include "Engine/Ui/Queries.h"
#include "Map/Library/ImportedMapsList.h"
#include "Platform/Services/Packs.h"

#include "App/Interface/Popup.h"
#include "App/ProjectKeys.h"
#include "App/SceneNames.h"
#include "Content/Shapes/Shapes.h"
#include "Core/Image.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Multiplayer/Network.h"
#include "Engine/Render/MeshRenderer.h"
#include "Map/Elements/ConstructorManager.h"
#include "Map/Elements/ElementsIcons.h"
#include "Map/File/FileSaver.h"
#include "Map/Library/DeepLinkImportMap.h"
#include "Map/Library/PreviewLoader.h"
#include "Platform/Folders.h"
#include "Platform/Window.h"
#include "PlayTest.h"
#include "Support/FileDialog.h"
#include "Support/ServerProcess.h"

using namespace MapConstructor;
namespace fs = std::filesystem;

namespace {

using Names = std::vector<std::string>;

// Lays the elements in a row along z, 10'000 apart: the size is read before each push, so three
// types land at 0, 10'000 and 20'000. Sealed comes last, when every field is set.
MapData MapOf(std::string name, std::vector<int32_t> types = {0}) {
    MapData map{.createdVersion = "1.4", .author = "Ann", .name = name};
    map.description = "About " + name;
    for (const int32_t type : types)
        map.elements.push_back({.index = type, .p = {0, 0, 10'000 * int(map.elements.size())}});
    return std::move(map).Sealed();
}

// Files::Write returns an error that is false on success, hence EXPECT_FALSE. The path is handed
// back so that a call can be nested where a file is wanted.
Path Write(const Path& file, const MapData& map) {
    EXPECT_FALSE(Files::Write(file, FileSaver::PackMapContent(map.ToJson())));
    return file;
}

// Swaps the game's elements for plain boxes, so that a picture depends only on the map. A key's
// position in the list is the element index that maps use. Both callers run this after Start and
// before Maps is opened.
void UseCatalogueOfBlocks(const Names& keys) {
    for (const std::string& key : keys)
        Assets::RegisterTemplate(key, [](Object& object) {
            object.Add<Element>();
            object.Add<MeshRenderer>(MakeMesh(Shapes::Box({8, 1, 10})), MakeMaterial({}));
        });
    // The keys are captured by value because the asset may be made after this function has
    // returned.
    Assets::Register<ElementsIcons>(ElementsIcons::ASSET_KEY,
                                    [keys] { return std::make_shared<ElementsIcons>(keys); });
}

class MapLibrary : public testing::Test {
protected:
    // The data folder must be set before Configure, and the game is built last, on top of both.
    // When a map file is given, the walk to the menu is left out and the test watches the game
    // start.
    void Start(Launch launch = {.server = NO_SERVER}, GameLoop::Options options = {}) {
        launch.dataDir = data.Path();
        launch.Configure();
        TakeTodaysReward();
        game.emplace(launch, options);
        if (launch.mapFile.empty())
            GoToMenu(*game);
    }

    // The extra frame at the end lets the last tap take effect before the caller checks anything.
    void Tap(std::initializer_list<std::string_view> widgets) {
        for (const std::string_view widget : widgets)
            game->Tap(widget);
        game->Frame();
    }

    // Needs the Maps screen to be open, since the result of Find is dereferenced.
    static ImportedMapsList& List() { return *Object::Find<ImportedMapsList>(); }

    // Gives the files' stems in row order, not the maps' own titles, so a map called Loop in
    // Dropped.gmf is listed as "Dropped".
    static Names Listed() {
        Names names;
        for (const auto& row : List().Rows())
            names.push_back(row->FilePath().stem());
        return names;
    }

    // Returns the text of the current popup and closes it, which brings up the next one if several
    // wait. With no popup open the text is that of a default PopupData, so an empty answer means
    // that nothing was said.
    static std::string DismissPopup() {
        const std::string text = Popup::Instance->Current().value_or(PopupData()).description;
        Popup::Instance->Close();
        return text;
    }

    // Declared before the game, so the game is destroyed first and the folders outlive it.
    TempFolder data, outside;
    std::optional<Playthrough> game;
};

TEST_F(MapLibrary, ListsValidMapsInDictionaryOrderAndSelectsOneAtATime) {
    Start();
    constexpr int32_t GATE = ElementData::CHECKPOINT_INDEX;
    // Written in neither the expected order nor that of plain character codes, which would put
    // "Beta" before "alpha".
    for (const std::string name : {"Gamma", "alpha", "Beta"})
        Write(data / (name + ".gmf"), MapOf(name, {GATE, GATE, GATE}));
    // A map without elements gets a popup and no row.
    Write(data / "Empty.gmf", MapOf("Empty", {}));
    Tap({"Maps"});
    EXPECT_EQ(DismissPopup(), "The map is empty.");
    EXPECT_EQ(Listed(), (Names{"alpha", "Beta", "Gamma"}));

    // Opening Beta closes alpha, and a second click on Beta closes it too.
    Tap({"alpha", "Beta"});
    EXPECT_TRUE(game->Sees("About Beta"));
    EXPECT_FALSE(List().Rows()[0]->IsOpened());
    List().Rows()[1]->Click();
    game->Frame();
    EXPECT_FALSE(game->Sees("About Beta"));

    // Play records the path and Cancel does not clear it, but the list opened afresh has no
    // clicked row.
    Tap({"Gamma", "Play", "Cancel", "Back", "Maps"});
    EXPECT_EQ(ImportedMapsList::SelectedMapPath, data / "Gamma.gmf");
    EXPECT_EQ(List().LastClickedMap(), nullptr);
}

TEST_F(MapLibrary, SaysWhyAnUnnamedMapWithTooFewCheckpointsCannotBeRaced) {
    Start();
    constexpr int32_t GATE = ElementData::CHECKPOINT_INDEX;
    // Unnamed, as an early autosave is: it goes by its file's name.
    Write(data / "Two.gmf", MapOf("", {0, GATE, GATE}));
    Write(data / "Three.gmf", MapOf("Three", {GATE, GATE, GATE}));
    // A map that can be raced is chosen first, to show below that a refused one does not replace
    // it.
    Tap({"Maps", "Three", "Play", "Cancel"});
    ASSERT_EQ(ImportedMapsList::SelectedMapPath, data / "Three.gmf");

    Tap({"Two", "Play"});
    EXPECT_EQ(DismissPopup(),
              "A race needs at least 3 checkpoints. Edit the map and add some gates.");
    EXPECT_FALSE(Popup::Instance->Current()) << "and no question of how to play it";
    // Asked directly, SelectMap also says no, and the path still points at Three.
    EXPECT_FALSE(List().SelectMap());
    EXPECT_EQ(ImportedMapsList::SelectedMapPath, data / "Three.gmf");
    DismissPopup();

    // Too few gates stop a race but not editing: the map opens with all three of its elements.
    Tap({"Edit"});
    game->WaitForScene(SceneNames::EDITOR);
    EXPECT_EQ(ConstructorManager::Instance->Elements().size(), 3u);
}

TEST_F(MapLibrary, ImportsExportsAndDeletes) {
    Start();
    Tap({"Maps"});
    EXPECT_TRUE(game->Sees("No maps yet"));
    const Path original = Write(outside / "Loop.gmf", MapOf("Loop"));
    // One answer serves both imports below. The second finds Loop.gmf already in the library and
    // must become "Loop (2)" instead of overwriting it.
    WillPick(original);
    for (const size_t count : {1, 2}) {
        Tap({"Import"});
        game->WaitUntil("the import", [count] { return Listed().size() == count; });
    }
    EXPECT_EQ(Listed(), (Names{"Loop", "Loop (2)"}));

    WillPick(outside / "Out.gmf");
    Tap({"Loop", "Export"});
    game->WaitUntil("the export", [this] { return fs::exists(outside / "Out.gmf"); });
    EXPECT_EQ(Files::Read(outside / "Out.gmf"), Files::Read(original));

    // Both rows hold a map named Loop, so the path is taken from the clicked row, and before the
    // row is deleted.
    const Path selected = List().LastClickedMap()->FilePath();
    Tap({"Delete", "No"});
    EXPECT_TRUE(fs::exists(selected));
    Tap({"Delete", "Yes"});
    EXPECT_FALSE(fs::exists(selected));
    EXPECT_EQ(Listed().size(), 1u);
}

TEST_F(MapLibrary, TakesAMapFromTheCommandLine) {
    // The popup speaks of the map by its title, Loop, while the copy keeps the file's name, My
    // map.
    Start({.server = NO_SERVER, .mapFile = Write(outside / "My map.gmf", MapOf("Loop"))});
    game->WaitUntil("the popup", [this] { return game->Sees("Added the map Loop."); });
    EXPECT_TRUE(fs::exists(data / "My map.gmf"));
}

TEST_F(MapLibrary, TakesDropsAndLinksButOnlyOfMapsAndOnlyIntoItsFolder) {
    Start();
    Tap({"Maps"});
    // The popup is read with no frame in between, so a dropped file has to be imported within the
    // signal itself.
    Window::OnFileDropped.Raise(Write(outside / "Dropped.gmf", MapOf("Loop")));
    EXPECT_EQ(DismissPopup(), "Added the map Loop.");

    // The percent signs are part of this file's real name. In the link below each is written as
    // %25, so decoding "%252F" once gives the "%2F" found on disk.
    Write(outside / "..%2F..%2FUp.gmf", MapOf("Up"));
    Write(outside / "Empty.gmf", MapOf("Empty", {}));
    const std::string folder = "file://" + outside.Path().string();
    // A link without a file path, a wrong extension and an empty map each get their own message,
    // while a missing file gets none.
    const std::pair<std::string, std::string> cases[] = {
        {"https://example.org/a.gmf", "Deep link's file path is empty."},
        {"content://files/a.txt", "File must have .gmf format to import."},
        {folder + "/Missing.gmf", ""},
        {folder + "/Empty.gmf", "The map is empty."},
        {folder + "/..%252F..%252FUp.gmf", "Added the map Up."},
    };
    for (const auto& [link, answer] : cases) {
        DeepLinkImportMap::ProcessDeepLink(link);
        EXPECT_EQ(DismissPopup(), answer) << link;
    }
    // The name keeps its dots but loses its separators: "../../Up" would leave the folder,
    // "....Up" stays inside it. Empty is not listed.
    EXPECT_EQ(Listed(), (Names{"....Up", "Dropped"}));
    EXPECT_TRUE(fs::exists(Folders::Cache() / "....Up.gmf"));
}

TEST_F(MapLibrary, AddsTheValidMapsOfADownloadedPackOnce) {
    ServerProcess server;
    // The pack holds two maps with a bare number between them, which must be reported without
    // stopping the second map. The slash in "../Two" is dropped, giving "..Two".
    const std::string pack =
        fmt::format(R"({{"maps": [{}, 7, {}]}})", MapOf("One").ToJson(), MapOf("../Two").ToJson());
    // The pack has to be in the server's folder before the game asks for it.
    ASSERT_FALSE(Files::Write(server.dataFolder / "packs/example-maps.pack", AsBytes(pack)));
    Start({.server = server.address.ToString()});
    Tap({"Maps", "Download pack"});
    // The second round adds nothing, as both maps are already there, yet the bad entry is reported
    // again. The popups queue up, the complaint first and then the count.
    for (const int added : {2, 0}) {
        Tap({"Add pack"});
        EXPECT_EQ(DismissPopup(), "This file is not a map.");
        EXPECT_EQ(DismissPopup(), fmt::format("New maps in your library: {}.", added));
        EXPECT_EQ(Listed(), (Names{"..Two", "One"}));
    }
    // Deleting the pack disables its button but leaves the maps, which are now files of the
    // library.
    Tap({"Delete pack"});
    EXPECT_EQ(Packs::StateOf("example-maps").status, Packs::Status::NotInstalled);
    EXPECT_EQ(Ui::FindTarget("Add pack").state, Ui::Target::State::Disabled);
    EXPECT_EQ(Listed(), (Names{"..Two", "One"}));
}

TEST_F(MapLibrary, PicturesMapsWithoutTheirCheckpointsAndKeepsThePictures) {
    Start({.server = NO_SERVER}, {.display = Display::Offscreen});
    UseCatalogueOfBlocks({"Block", "Checkpoint Block"});
    // The catalogue has only indexes 0 and 1, so 100'000 matches no element, and the other two
    // blocks must still be pictured. The map after it consists of a single checkpoint.
    const MapData road = MapOf("A road", {0, 100'000, 0});
    const MapData gates = MapOf("Gates", {1});
    Write(data / "A.gmf", road);
    Write(data / "B.gmf", gates);
    // Belongs to no map in the library, so opening Maps must remove it.
    const Path orphan = PreviewLoader::PathToPrev() / "Old_1.pd";
    ASSERT_FALSE(Files::Write(orphan, AsBytes("{}")));

    Tap({"Maps"});
    // Row 0 is read below as well, so this counts on its picture being ready no later than that of
    // row 1.
    game->WaitUntil("the pictures", [] { return List().Rows().at(1)->Icon() != nullptr; });
    EXPECT_FALSE(fs::exists(orphan));
    // Compares every byte with the one four places before it. With four bytes to a pixel, that
    // holds only if all pixels equal the first, meaning nothing was drawn.
    const auto isBlank = [](size_t row) {
        const Bytes& pixels = List().Rows()[row]->Icon()->GetImage().pixels;
        return std::equal(pixels.begin() + 4, pixels.end(), pixels.begin());
    };
    EXPECT_FALSE(isBlank(0));
    EXPECT_TRUE(isBlank(1));

    // The rows are made anew and checked without running a frame, so the icon can only come from a
    // picture already kept.
    List().Rebuild();
    EXPECT_NE(List().Rows()[0]->Icon(), nullptr) << "not taken from the cache";
    // The name starts with the first five units of the title, "A roa" for "A road". Deleting the
    // map must delete this file too.
    const Path picture =
        PreviewLoader::PathToPrev() / fmt::format("A roa_{}.jpg", road.GetFullHash());
    EXPECT_TRUE(fs::exists(picture));
    Tap({"A road", "Delete", "Yes"});
    EXPECT_FALSE(fs::exists(picture));
}

TEST_F(MapLibrary, AMapIsImportedPicturedRacedExportedAndDeletedByTaps) {
    Start({.server = NO_SERVER}, {.display = Display::Offscreen, .size = {640, 360}});
    MapData map{.createdVersion = "1.4", .author = "Ann", .name = "Sprint"};
    // Elements are looked up by key in the game's own catalogue. The three gates, the fewest a
    // race accepts, lie on one straight line along z, so the car can finish without steering.
    for (const auto& [key, z] : {std::pair{"Road 160", 0},
                                 {"Checkpoint Gate", 5'000},
                                 {"Checkpoint Gate", 40'000},
                                 {"Checkpoint Gate", 80'000}})
        map.elements.push_back({ElementsIcons::Instance().GetElementIndex(key), {0, 0, z}});
    const Path original = Write(outside / "Sprint.gmf", std::move(map).Sealed());
    WillPick(original);
    Tap({"Maps", "Import"});
    // The list is tested for being empty first, because Rows()[0] needs a row.
    game->WaitUntil("the picture", [] { return !Listed().empty() && List().Rows()[0]->Icon(); });

    Tap({"Sprint", "Play", "Offline", "Ready"});
    game->WaitForScene(SceneNames::RACE);
    // The key stays down until the finish; no other input is given during the race.
    game->Send(KeyEvent{Key::Up, true});
    game->WaitUntil("the finish", [this] { return game->Sees("Finish!"); });
    game->Send(KeyEvent{Key::Up, false});
    EXPECT_EQ(Network::RoomProperties().Get<std::string>(ProjectKeys::MAP_NAME_KEY), "Sprint");

    // The choice does not outlast the library.
    Tap({"Menu", "Play", "Offline race"});
    game->WaitForScene(SceneNames::LOBBY);
    EXPECT_TRUE(game->Sees("Generated course"));

    WillPick(outside / "Out.gmf");
    Tap({"Back", "Maps", "Sprint", "Export"});
    game->WaitUntil("the export", [this] { return fs::exists(outside / "Out.gmf"); });
    // Playing must not have altered the stored map: the export equals the imported file byte for
    // byte.
    EXPECT_EQ(Files::Read(outside / "Out.gmf"), Files::Read(original));
    Tap({"Delete", "Yes"});
    EXPECT_FALSE(fs::exists(data / "Sprint.gmf"));
}

TEST_F(MapLibrary, AnUnreadableFileIsReportedOnceAndARowIsNotReadAgainAtEachTap) {
    Start();
    constexpr int32_t GATE = ElementData::CHECKPOINT_INDEX;
    Write(data / "Good.gmf", MapOf("Good", {GATE, GATE, GATE}));
    ASSERT_FALSE(Files::Write(data / "Broken.gmf", AsBytes("not a map")));
    Tap({"Maps"});
    EXPECT_EQ(DismissPopup(), "Can't open the map. Something is wrong with encription. Probably "
                              "file has been modified by user not in the game.");
    EXPECT_FALSE(Popup::Instance->Current());
    // Neither reopening the screen nor an explicit Rebuild may report an unchanged bad file a
    // second time.
    for (int again = 0; again < 2; ++again) {
        Tap({"Back", "Maps"});
        List().Rebuild();
        EXPECT_FALSE(Popup::Instance->Current()) << "the same file, reported again";
    }
    EXPECT_EQ(Listed(), Names{"Good"});

    // A tap shows what the list read; the file itself is read when the map is played.
    ASSERT_FALSE(Files::Write(data / "Good.gmf", AsBytes("damaged since")));
    Tap({"Good"});
    EXPECT_TRUE(game->Sees("About Good"));
    EXPECT_FALSE(Popup::Instance->Current());

    // A file that changes is read again.
    Write(data / "Broken.gmf", MapOf("Mended", {GATE, GATE, GATE}));
    List().Rebuild();
    // The two files have changed places: Broken can now be read and is listed by its file name,
    // not as "Mended", while Good has dropped out.
    EXPECT_EQ(Listed(), Names{"Broken"});
    EXPECT_EQ(DismissPopup(), "Can't open the map. Something is wrong with encription. Probably "
                              "file has been modified by user not in the game.")
        << "about Good, now damaged";
}

TEST_F(MapLibrary, ALargeMapIsPicturedWholeWithAMarginRoundIt) {
    Start({.server = NO_SERVER}, {.display = Display::Offscreen});
    UseCatalogueOfBlocks({"Block"});
    // A road of blocks 1.2 km long, seen from above one end.
    std::vector<int32_t> types(120, 0);
    // MapOf sets the blocks 10 m apart and each box is 10 long, so 120 of them join into one
    // unbroken road.
    const MapData road = MapOf("Long", types);
    Write(data / "Long.gmf", road);
    Tap({"Maps"});
    game->WaitUntil("the picture",
                    [] { return !List().Rows().empty() && List().Rows()[0]->Icon(); });

    const Image& picture = List().Rows()[0]->Icon()->GetImage();
    // Allows a small difference from the background colour, added up over red, green and blue. A
    // pixel of 230, 240, 250 is off by 4 + 3 + 5 = 12 and still counts as background; 24 or more
    // is part of the map.
    const auto isBackground = [&picture](int x, int y) {
        const uint8_t* pixel = &picture.pixels[size_t(y * picture.width + x) * 4];
        return std::abs(pixel[0] - 234) + std::abs(pixel[1] - 243) + std::abs(pixel[2] - 255) < 24;
    };
    const int side = picture.width, margin = side / 40;
    // Starts inside out, so the first map pixel sets both corners. If nothing is drawn, the extent
    // stays at -1 - side and the last check fails.
    IVec2 least(side), most(-1);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            if (!isBackground(x, y)) {
                least = glm::min(least, IVec2(x, y));
                most = glm::max(most, IVec2(x, y));
            }
    EXPECT_GE(glm::min(least.x, least.y), margin) << "the map reaches the edge";
    EXPECT_LT(glm::max(most.x, most.y), side - margin) << "the map reaches the edge";
    // Only the longer extent has to pass half the side, as a long narrow road fills little of the
    // other.
    EXPECT_GT(glm::max(most.x - least.x, most.y - least.y), side / 2) << "and yet it is small";
}

TEST(MapThumbnail, IsNamedAfterTheFirstFiveUnitsThatAFileNameCanHold) {
    const std::pair<const char*, const char*> cases[] = {
        {"Up", "Up"}, {"a/b:cdefg", "abcde"}, {"???", ""}, {"abcd🏁", "abcd"}};
    for (const auto& [name, start] : cases)
        EXPECT_EQ(PreviewLoader::GetFileName(MapOf(name)),
                  fmt::format("{}_{}", start, MapOf(name).GetFullHash()));
}

TEST(MapThumbnail, IsMadeAgainWhenAnElementsSettingsChange) {
    MapData blue = MapOf("Road", {3, 3});
    // Only the settings text of one element differs between the three maps. GetHash is the same
    // for blue and red, so a picture named after it would stay out of date; the file name must
    // tell them apart.
    blue.elements[1].d = R"({"color":2})";
    MapData red = blue;
    red.elements[1].d = R"({"color":1})";
    MapData plain = blue;
    plain.elements[1].d = "";
    EXPECT_EQ(blue.GetHash(), red.GetHash()) << "which the file's check does not cover";
    EXPECT_NE(PreviewLoader::GetFileName(blue), PreviewLoader::GetFileName(red));
    EXPECT_NE(PreviewLoader::GetFileName(blue), PreviewLoader::GetFileName(plain));
}

} // namespace
