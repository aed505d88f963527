/*
 * Checks how maps are packed, loaded, saved, picked, exported and shared as files. A map's text is
 * zipped, encrypted and written, and Open takes the way back through LoadMapWithoutChecks and
 * ValidateMap, which may raise a popup. Desktop programs are replaced by small shell scripts in a
 * temporary folder that becomes the whole PATH, so a test decides what a dialog answers. Popups
 * wait in one shared queue, so a test takes those it has caused before it counts the next ones.
 */
#include "App/Interface/Popup.h"
#include "Content/Scenes/Services.h"
#include "Core/Zipper.h"
#include "Map/File/FileSaver.h"
#include "Map/File/MapLoader.h"
#include "Platform/FilePicker.h"
#include "Support/EngineTest.h"
#include "Support/LogCapture.h"

#include "Core/Json.h"

#include <thread>

using namespace MapConstructor;
using FileSaver::Overwrite;

namespace {

using Titles = std::vector<std::string>;

MapData SmallMap(std::string version = "1.4", size_t count = 3) {
    // Sealed comes last because it covers the finished content: a map whose hash no longer fits is
    // refused on loading, as the "altered" case below shows.
    return MapData{.createdVersion = std::move(version),
                   .author = "Ann",
                   .name = "Трасса",
                   .elements = std::vector(count, ElementData{142, {251, 2000, 8000}})}
        .Sealed();
}

Bytes Packed(std::string_view text) {
    // Zips before encrypting, as encrypted bytes hardly shrink. The text is not checked, so tests
    // can wrap things that are no map at all.
    return FileSaver::EncryptBytes(Zipper::Zip(text));
}

class MapFile : public EngineTest {
protected:
    MapFile() { PlaceServices(); }

    static Titles TakePopups() {
        Titles titles;
        // Closing a popup brings up the next one, so the loop collects the titles in order and
        // leaves the queue empty for the next check.
        for (; Popup::Instance->Current(); Popup::Instance->Close())
            titles.push_back(Popup::Instance->Current()->title);
        return titles;
    }

    static std::optional<MapData> Open(const Path& path) {
        // The path goes along because a map can take its name from its file, as the converted "Old
        // Road" does.
        return MapLoader::ValidateMap(FileSaver::LoadMapWithoutChecks(path), path);
    }

    Path Put(const Path& name, ByteSpan content) const {
        // Files::Write returns something that is true on failure, so false means the file was
        // written. `name` may include folders, such as "bin".
        EXPECT_FALSE(Files::Write(elsewhere / name, content));
        return elsewhere / name;
    }

    // From then on, only programs installed this way are found.
    void Install(const Path& program, const std::string& script) const {
        std::filesystem::permissions(Put("bin" / program, AsBytes("#!/bin/sh\n" + script + "\n")),
                                     std::filesystem::perms::owner_all);
        // Replaces PATH instead of adding to it. The scripts can therefore use just what the shell
        // has built in, such as echo, exit and kill.
        setenv("PATH", (elsewhere / "bin").c_str(), true);
    }

    // Stands in for the desktop's dialog, and answers with this path.
    void PlayerChooses(const Path& path) const {
        Install("zenity", "echo '" + path.string() + "'");
        setenv("DISPLAY", ":0", true);
    }

    // The desktop's documents folder, which the player's dirs file names.
    Path Documents() const {
        const Path documents = elsewhere / "My Documents";
        std::filesystem::create_directories(documents);
        Put("config/user-dirs.dirs",
            AsBytes("# the desktop's\nXDG_DOCUMENTS_DIR=\"" + documents.string() + "\"\n"));
        // The variable lasts as long as the process, so the tests that call this unset it at their
        // end.
        setenv("XDG_CONFIG_HOME", (elsewhere / "config").c_str(), true);
        return documents;
    }

    void AwaitPicker() {
        // Frames have to go on while the picker is busy, and yielding between them gives other
        // threads a chance to finish.
        for (; FilePicker::IsBusy(); std::this_thread::yield())
            RunFrames();
    }

    TempFolder elsewhere;
};

TEST_F(MapFile, IsWhatGzipAndOpensslReadAndWrite) {
    const Json settings = *ParseJson(*Files::ReadText(Folders::Assets() / "settings.json"));
    // Uses the key and the start vector from the same settings as the game, so the standard tools
    // must be able to open its files.
    const std::string cipher =
        fmt::format("openssl enc -aes-256-cbc -K {} -iv {}", settings["mapKey"].get<std::string>(),
                    settings["mapIv"].get<std::string>());
    const std::string text = SmallMap().ToJson();
    Put("ours.gmf", FileSaver::PackMapContent(text));
    // Decrypts and unzips our file into `text`, then packs that text with the tools alone into
    // theirs.gmf, so both directions are covered.
    const std::string commands = fmt::format(
        "cd {0} && {1} -d -in ours.gmf | gzip -d > text && gzip < text | {1} > theirs.gmf",
        elsewhere.Path().string(), cipher);
    ASSERT_EQ(std::system(commands.c_str()), 0);
    // A shell pipeline reports the status of its last command alone, so the text is compared as
    // well.
    EXPECT_EQ(Files::ReadText(elsewhere / "text"), text);
    EXPECT_TRUE(Open(elsewhere / "theirs.gmf") == SmallMap());
}

TEST_F(MapFile, EachKindOfBadFileGetsOnePopup) {
    const Bytes good = Packed(SmallMap().ToJson());
    MapData altered = SmallMap();
    // Changed after sealing, so the content is intact but the hash no longer fits it.
    ++altered.hash;
    // 4096 is a whole number of 16-byte cipher blocks, so the length gives nothing away. The
    // generator has a fixed start and yields the same bytes in each run.
    Bytes noise(4096);
    std::generate(noise.begin(), noise.end(), [n = 1u]() mutable { return (n *= 69069) >> 24; });

    // Each row holds a description, the file's bytes and the popup's title. Cutting 32 bytes
    // removes two whole cipher blocks, while cutting 5 leaves a partial one. The bomb is 20 MiB of
    // spaces, which zip to very little.
    const std::tuple<const char*, Bytes, const char*> cases[] = {
        {"cut at a block", Bytes(good.begin(), good.end() - 32), "Error"},
        {"cut within a block", Bytes(good.begin(), good.end() - 5), "Error"},
        {"cut to nothing", Bytes(), "Load error"},
        {"random", noise, "Error"},
        {"too large", Bytes(FileSaver::MAX_FILE_SIZE + 16), "Load error"},
        {"a bomb", Packed(std::string(20 << 20, ' ')), "Error"},
        {"not JSON", Packed("hello"), "Load error"},
        {"deeply nested", Packed(std::string(200'000, '[')), "Load error"},
        {"wrong types", Packed(R"({"createdVersion":"1.4","elements":[{"p":"up"}]})"),
         "Load error"},
        {"too many", Packed(SmallMap("1.4", MapData::MAX_ELEMENTS + 1).ToJson()), "Load error"},
        {"empty", Packed(SmallMap("1.4", 0).ToJson()), "Load error"},
        {"altered", Packed(altered.ToJson()), "Load error"},
        {"unknown version", Packed(SmallMap("9.0").ToJson()), "Load error"},
    };
    for (const auto& [what, bytes, title] : cases) {
        EXPECT_FALSE(Open(Put("bad.gmf", bytes))) << what;
        // Comparing with a list of one title also catches a second popup, and empties the queue
        // for the next row.
        EXPECT_EQ(TakePopups(), Titles{title}) << what;
    }
}

TEST_F(MapFile, TheLargestMapThatCanBeSavedCanBeLoaded) {
    const MapData map = SmallMap("1.4", MapData::MAX_ELEMENTS);
    // FindSaveError returns a value when the map cannot be saved, so false means it can. The limit
    // itself is allowed, and one element more is not.
    EXPECT_FALSE(MapLoader::FindSaveError(map));
    EXPECT_TRUE(Open(Put("large.gmf", FileSaver::PackMapContent(map.ToJson()))) == map);
    EXPECT_TRUE(MapLoader::FindSaveError(SmallMap("1.4", MapData::MAX_ELEMENTS + 1)));
}

TEST_F(MapFile, AnOldMapIsConvertedWithoutMovingItsElements) {
    // The map inside is called "Трасса". The converted one is named after its file, with %20 read
    // as a space.
    const MapData map = Open(Put("Old%20Road.gmf", Packed(SmallMap("1.3").ToJson()))).value();
    EXPECT_EQ(map.createdVersion, "1.4");
    EXPECT_EQ(map.name, "Old Road");
    // Conversion changes the map, so the hash must have been computed anew.
    EXPECT_EQ(map.hash, map.GetHash());
    EXPECT_EQ(map.camPos.z, -6);
    EXPECT_TRUE(map.elements == SmallMap().elements);
}

TEST_F(MapFile, NoNameLeavesTheLibraryOrReplacesAMap) {
    const Bytes bytes = Packed(SmallMap().ToJson());
    // The length 7 is passed because a string made from a plain literal would stop at the zero
    // byte and lose the "/.." behind it.
    const Titles names{"../up",
                       "/tmp/root",
                       "a/../../b",
                       "..\\up",
                       "..",
                       "",
                       "/",
                       std::string(900, 'x'),
                       std::string("nul\0/..", 7),
                       "Twin",
                       "Twin"};
    for (const std::string& name : names)
        EXPECT_EQ(FileSaver::SaveToPersistent(name, bytes, Overwrite::No).value().parent_path(),
                  Folders::Data());
    // Counts 11 files for 11 names, so names that end up alike after cleaning must not replace one
    // another either.
    EXPECT_EQ(FileSaver::GetRecentFiles().size(), names.size());
    EXPECT_TRUE(std::filesystem::exists(dataFolder / "Twin (2).gmf"));
}

TEST_F(MapFile, SavesLandInOrderAndAFailedOneLeavesTheOldFile) {
    // The saves share one name and grow from 1 to 20 elements, so a save that landed out of turn
    // would leave another count than 20.
    for (size_t count = 1; count <= 20; ++count)
        FileSaver::SaveToPersistentAsync("Backup", SmallMap("1.4", count), Overwrite::Yes);
    // One element over the limit, so this save is refused and must not touch the file.
    FileSaver::SaveToPersistentAsync("Backup", SmallMap("1.4", MapData::MAX_ELEMENTS + 1),
                                     Overwrite::Yes);
    Files::FinishWrites();
    // The failure is raised as a popup once frames run, after the writes are finished.
    RunFrames();
    EXPECT_EQ(TakePopups(), Titles{"Save error"});
    EXPECT_EQ(Open(dataFolder / "Backup.gmf").value().elements.size(), 20u);
}

TEST_F(MapFile, ThePickerNeverCostsThePlayerAFile) {
    // Both files hold a valid map, so it is the name alone that decides.
    for (const auto& [name, isMap] : {std::pair("My map.gmf", true), {"Holiday.jpg", false}}) {
        const Path own = Put(name, Packed(SmallMap().ToJson()));
        PlayerChooses(own);
        std::optional<bool> loaded;
        FileSaver::Load(
            [&](const Path& copy, const std::string& text) {
                // The game must be handed a copy under another path, with the text already
                // unpacked.
                loaded = copy != own && text == SmallMap().ToJson();
            },
            [&] { loaded = false; });
        AwaitPicker();
        // An empty optional equals neither true nor false, so this also fails if neither callback
        // was called.
        EXPECT_EQ(loaded, isMap) << name;
        EXPECT_TRUE(std::filesystem::exists(own)) << name;
    }
}

TEST_F(MapFile, AnExportGoesWhereThePlayerSaysOrTellsWhyNot) {
    PlayerChooses(elsewhere / "out.gmf");
    // Two elements are too few for a map to be saved, while the default three are enough. The
    // error comes at once, before the picker is waited for.
    MapLoader::Export(SmallMap("1.4", 2));
    EXPECT_EQ(TakePopups(), Titles{"Save error"});
    MapLoader::Export(SmallMap());
    AwaitPicker();
    EXPECT_TRUE(Open(elsewhere / "out.gmf") == SmallMap());
}

TEST_F(MapFile, WithNoDialogAnExportGoesToTheDocumentsUnderAFreeName) {
    // The program itself does nothing. Installing it points PATH at a folder that has no dialog
    // program in it.
    Install("true", "");
    const Path documents = Documents();
    const std::string theirs = "the player's own file";
    Put("My Documents/Трасса - Ann.gmf", AsBytes(theirs));

    // The plain name is taken by the player's own file, so the first export becomes (2), and the
    // second, finding that one, becomes (3).
    for (const char* name : {"Трасса - Ann (2).gmf", "Трасса - Ann (3).gmf"}) {
        MapLoader::Export(SmallMap());
        const Path written = documents / name;
        EXPECT_TRUE(Open(written) == SmallMap()) << name;
        const std::optional<PopupData> message = Popup::Instance->Current();
        ASSERT_TRUE(message);
        EXPECT_NE(message->description.find(written.string()), std::string::npos);
        TakePopups();
    }
    EXPECT_EQ(Files::ReadText(documents / "Трасса - Ann.gmf"), theirs);

    // Nor can a file be opened, and the player hears what to do instead.
    FileSaver::Load([](const Path&, const std::string&) {}, [] {});
    EXPECT_NE(Popup::Instance->Current().value().description.find("drop"), std::string::npos);
    unsetenv("XDG_CONFIG_HOME");
}

// A dialog that cannot be shown is no answer from the player; closing one is.
TEST_F(MapFile, AnExportWhoseDialogFailsGoesToTheDocumentsButACancelStaysOne) {
    const Path documents = Documents();
    // The exit code alone does not decide: 1 is a cancel when there is a display, but a failure
    // when DISPLAY is unset, which a null `display` stands for. A code of 255 or a crash counts as
    // a failure as well.
    const struct {
        const char* dialog;
        const char* display;
        bool exported;
    } cases[] = {
        {"echo 'cannot open display' >&2; exit 1", nullptr, true},
        {"exit 255", ":0", true},
        {"kill -SEGV $$", ":0", true},
        {"exit 1", ":0", false},
    };
    for (const auto& [dialog, display, exported] : cases) {
        // Empties the folder, so that an earlier export neither passes for this one nor pushes it
        // to a numbered name.
        std::filesystem::remove_all(documents);
        std::filesystem::create_directories(documents);
        Install("zenity", dialog);
        if (display)
            setenv("DISPLAY", display, true);
        else
            unsetenv("DISPLAY");
        MapLoader::Export(SmallMap());
        AwaitPicker();
        EXPECT_EQ(Open(documents / "Трасса - Ann.gmf") == SmallMap(), exported) << dialog;
        EXPECT_EQ(TakePopups().size(), exported ? 1u : 0u) << dialog;
    }
    unsetenv("XDG_CONFIG_HOME");
}

TEST_F(MapFile, IsSharedAsAnAttachmentWhateverItsNameHolds) {
    // The name holds a space, quotes and a command substitution, which a shell would change or run
    // if the path were pasted into a command line.
    const Path map = Put("$(reboot) 'a'.gmf", Packed(SmallMap().ToJson()));
    PlayerChooses(map);
    FileSaver::ShareFile(map);
    EXPECT_EQ(TakePopups(), Titles{"Error"}) << "there is nothing to share it with";

    const Path attached = elsewhere / "attached";
    Install("xdg-open", "");
    // The loop walks through the arguments and does nothing, which leaves the last one in `last`.
    // The script writes it to a file, so the test can see the path as the program received it.
    Install("xdg-email",
            fmt::format("for last; do :; done; echo \"$last\" > {}", attached.string()));
    const LogCapture log;
    FileSaver::ShareFile(map);
    for (; log.Count("Share result") == 0; std::this_thread::yield())
        RunFrames();
    // The path must arrive whole, as one argument. The newline comes from echo.
    EXPECT_EQ(Files::ReadText(attached), map.string() + "\n");
}

} // namespace
