// The real game, killed again and again while it plays and saves, and played on a full disk: each
// file it keeps must load and hold what it held before or what the game wrote last.
#include "App/ProjectKeys.h"
#include "Content/Launch.h"
#include "Core/Crypto.h"
#include "Core/Image.h"
#include "Core/Json.h"
#include "Map/File/FileSaver.h"
#include "Map/File/MapData.h"
#include "Support/ChildProcess.h"
#include "Support/TempFolder.h"
#include "playtest/Shortcuts.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sched.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <thread>

namespace {

using namespace MapConstructor;
using Seconds = std::chrono::duration<double>;
using Snapshot = std::map<Path, Bytes>;

// A level won (money and the cloud save), the editor's backup written twice, and the map library
// with its thumbnails. The first win of a day brings the daily reward's popup, once the finish
// window has gone.
constexpr const char* SCRIPT = R"(menu
level easy 1
autopilot
tap Menu
scene Menu
{}tap Map editor
scene Constructor
tap element.group.blocks
tap Cube
{}tap Cube
wait 1
tap Back
tap Leave
scene Menu
tap Maps
wait 1
)";
// The name under which the editor keeps unsaved work, directly in the data folder.
constexpr const char* AUTOSAVE = "ConstructorBackup.gmf";
// The exit status by which the child of the full disk test says that it could not set up its disk.
constexpr int EXIT_SKIPPED = 77;

// A data folder, and the game that plays on it.
class Device {
public:
    Device() {
        // For the map key, which the checks need to read maps.
        Launch{.dataDir = scratch / "checker", .server = NO_SERVER}.Configure();
        // The script has two gaps. The first takes the tap that closes the daily reward, which
        // comes with the first win only; the second, ahead of the second cube, is used by the full
        // disk test.
        AddScript("first", fmt::format(SCRIPT, "tap OK\n", ""));
        AddScript("again", fmt::format(SCRIPT, "", ""));
    }

    void AddScript(const std::string& name, const std::string& steps) {
        // Write returns an error, so false means that the script is in place.
        EXPECT_FALSE(Files::Write(scratch / name, AsBytes(steps)));
    }

    // With "-", the steps come one by one through `Feed`, and the game waits for each.
    void Start(const std::string& script = "again") {
        // The game is expected next to this test's own executable, whatever the working directory
        // is.
        const std::string program =
            std::filesystem::read_symlink("/proc/self/exe").parent_path() / "gauntlet-playtest";
        const std::string data = folder.Path(), log = scratch / "log";
        const std::string steps = script == "-" ? script : (scratch / script).string();
        int ends[2] = {-1, -1};
        if (script == "-") {
            // Both ends close by themselves when the game is executed, and the copy that dup2 puts
            // on standard input stays open. The game thus never holds the writing end, which would
            // keep its own input from ending.
            ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
        }
        game.emplace([=] {
            // Truncated at each start, so the log quoted in a failure message belongs to the
            // latest run.
            const int output = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            if (ends[0] >= 0)
                dup2(ends[0], STDIN_FILENO);
            dup2(output, STDOUT_FILENO);
            dup2(output, STDERR_FILENO);
            // The scripts find widgets by their English labels.
            setenv("LANGUAGE", "en", 1);
            const char* arguments[] = {program.c_str(), "--size",   "320x180", "--data-dir",
                                       data.c_str(),    "--server", NO_SERVER, "--script",
                                       steps.c_str(),   nullptr};
            // Returns only if the game could not be executed, and the child then ends with that
            // failure as its result.
            return execv(program.c_str(), const_cast<char**>(arguments));
        });
        if (ends[0] >= 0) {
            // The reading end belongs to the game now; the test keeps the writing end for Feed.
            close(ends[0]);
            steps_ = ends[1];
        }
    }

    // This body runs before the members are destroyed, so a game that still reads steps sees its
    // input end first.
    ~Device() {
        if (steps_ >= 0)
            close(steps_);
    }

    // Sends steps to a game started with "-", and waits until it has played them: until the
    // picture that the last step takes is there.
    void Feed(const std::string& lines) {
        // The number makes the name new for each call, so a picture from earlier steps cannot pass
        // for this one.
        const Path marker = scratch / fmt::format("step-{}.png", ++fed_);
        const std::string text = lines + "shot " + marker.string() + "\n";
        ASSERT_EQ(::write(steps_, text.data(), text.size()), ssize_t(text.size()));
        // Looks every 20 ms for up to a minute, and gives up at once when the game has ended. The
        // failure below only leaves this method, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
        for (const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
             std::chrono::steady_clock::now() < end && !game->HasEnded();
             std::this_thread::sleep_for(std::chrono::milliseconds(20)))
            if (std::filesystem::exists(marker))
                return;
        FAIL() << "the game did not play the steps: "
               << Files::ReadText(scratch / "log").value_or("");
    }

    // Plays the script to its end.
    void PlayThrough(const std::string& script = "again") {
        const auto start = std::chrono::steady_clock::now();
        Start(script);
        ASSERT_EQ(game->Wait(), 0) << Files::ReadText(scratch / "log").value_or("");
        // Reached only after a clean exit. The time includes the start of the process, and
        // KillAtRandom spreads its kills over it.
        playSeconds = Seconds(std::chrono::steady_clock::now() - start).count();
    }

    // Every file but the temporaries of writes.
    Snapshot Contents() const {
        // Maps each path to its bytes, so two snapshots are equal only when the same files hold
        // the same content.
        Snapshot contents;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path()))
            if (entry.is_regular_file() && !IsTemporary(entry.path()))
                contents[entry.path()] = Files::Read(entry.path()).value();
        return contents;
    }

    static bool IsTemporary(const Path& path) {
        return path.filename().string().starts_with(".writing-");
    }

    // Scripts, log and pictures stay in scratch, so that a snapshot of the other folder holds
    // nothing but the game's data. The process is declared after both and is therefore destroyed
    // before the folders are.
    TempFolder scratch, folder;
    std::optional<ChildProcess> game;
    double playSeconds = 0; // of the last whole play

private:
    int steps_ = -1, fed_ = 0;
};

// The rounds share one device, so damage from one kill would still be there in the next. After
// each kill CheckFiles compares the files with the newest state seen so far, and then moves that
// state forward.
class GameFiles : public testing::Test {
protected:
    void KillAtRandom() {
        device.Start();
        // Needs an earlier PlayThrough for the range: without one it is zero, and the game would
        // be killed right at its start.
        std::this_thread::sleep_for(
            Seconds(std::uniform_real_distribution(0.0, device.playSeconds)(random)));
        // SIGKILL cannot be caught, so the game gets no chance to finish a write. The Wait after
        // it makes sure that the process is gone before the files are read.
        device.game->Signal(SIGKILL);
        device.game->Wait();
    }

    // A few microseconds after one of the steps of its writes, picked at random: a file created,
    // written to or renamed. Returns whether the game was still running then.
    bool KillInAWrite() {
        // Set up before the game starts, so that its first writes are seen too. Non-blocking,
        // because the poll below may time out with nothing to read.
        const int watcher = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        // A watch covers the direct entries of a folder and not those further down, so the
        // subfolders are listed one by one.
        for (const Path& folder : {Path(), Path("saves"), Path("cache/MapPrev")})
            inotify_add_watch(watcher, (device.folder / folder).c_str(),
                              IN_CREATE | IN_MODIFY | IN_MOVED_TO);
        int stepsLeft = std::uniform_int_distribution(1, 40)(random);
        device.Start();
        while (stepsLeft > 0 && !device.game->HasEnded()) {
            pollfd ready{.fd = watcher, .events = POLLIN};
            // The 20 ms limit brings the loop back to see whether the game has ended.
            poll(&ready, 1, 20);
            alignas(inotify_event) char events[4096];
            const ssize_t length = read(watcher, events, sizeof events);
            // Events vary in size: a fixed header and then a name of len bytes. A failed read
            // gives -1 and skips the loop. A batch can hold more events than were left to count,
            // so stepsLeft may drop below zero.
            for (ssize_t at = 0; at < length; --stepsLeft)
                at += ssize_t(sizeof(inotify_event) +
                              reinterpret_cast<const inotify_event*>(events + at)->len);
        }
        close(watcher);
        // Up to 1.5 ms, spent in a busy loop because a sleep is too coarse for such short spans.
        const auto spin = std::chrono::steady_clock::now() +
                          std::chrono::microseconds(std::uniform_int_distribution(0, 1500)(random));
        while (std::chrono::steady_clock::now() < spin) {
        }
        // Has to be asked before the signal, after which the answer would say nothing about the
        // write.
        const bool running = !device.game->HasEnded();
        device.game->Signal(SIGKILL);
        device.game->Wait();
        return running;
    }

    // Each file must be whole, and no older than what was seen before.
    void CheckFiles(const std::string& when) {
        SCOPED_TRACE(when);
        const std::optional<Json> prefs =
            ParseJson(Files::ReadText(device.folder / "preferences.json").value_or(""));
        // Fatal, as the values below can be read only from an object.
        ASSERT_TRUE(prefs && prefs->is_object()) << "the preferences are lost or damaged";
        EXPECT_EQ(prefs->value(ProjectKeys::PLAYER_NAME_PREF, ""), nickname);
        // A missing amount reads as 0, which fails the comparison once some money has been seen.
        const int money = prefs->value(ProjectKeys::MONEY_KEY, 0);
        EXPECT_GE(money, seen.money) << "the money went back";
        seen.money = money;

        const Bytes autosave = Files::Read(device.folder / AUTOSAVE).value_or(Bytes());
        // Decoded only when it has changed. A file that has vanished reads as empty bytes, which
        // differ from any autosave seen before, so it is not passed over.
        if (autosave != seen.autosave) {
            const auto map = MapData::FromJson(FileSaver::UnpackMapContent(autosave));
            EXPECT_TRUE(map && !map->elements.empty()) << "the autosave is damaged";
            seen.autosave = autosave;
        }
        EXPECT_EQ(Files::Read(device.folder / "Kept.gmf"), kept) << "a map in the library changed";

        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(device.folder.Path())) {
            const Path& path = entry.path();
            const std::string name = path.filename().string();
            EXPECT_EQ(name.find(".damaged"), std::string::npos) << "the game found " << name;
            // The order of the branches matters. Temporaries come first, since a cut write may
            // leave half a file, and the .sync.json files are taken out before the rest of the
            // saves folder goes to CheckSave.
            if (Device::IsTemporary(path))
                leftovers.insert(name);
            else if (FileSaver::IsBackup(path))
                EXPECT_TRUE(HoldsAMap(path)) << name << " is damaged";
            else if (path.extension() == ".jpg")
                EXPECT_TRUE(Image::Decode(Files::Read(path).value_or(Bytes()))) << name;
            else if (name.ends_with(".sync.json"))
                EXPECT_TRUE(ParseJson(Files::ReadText(path).value_or(""))) << name;
            else if (path.parent_path().filename() == "saves")
                CheckSave(path);
        }
    }

    static bool HoldsAMap(const Path& path) {
        const auto map =
            MapData::FromJson(FileSaver::UnpackMapContent(Files::Read(path).value_or(Bytes())));
        // An empty map counts as damaged too, because the script leaves the editor with cubes in
        // place.
        return map && !map->elements.empty();
    }

    void CheckSave(const Path& path) {
        const Json save = ParseJson(Files::ReadText(path).value_or("")).value_or(Json());
        ASSERT_TRUE(save.is_object()) << path.filename() << " is damaged";
        // A missing time reads as -1, which is below the 0 that seen starts with, and so fails
        // even on the first check.
        const int64_t played = save.value("playedMs", int64_t(-1));
        EXPECT_GE(played, seen.playedMs) << "the cloud save's cache went back";
        // The fallback "-" is not hexadecimal, so a save without data fails as well.
        EXPECT_TRUE(Crypto::FromHex(save.value("data", "-")));
        seen.playedMs = played;
    }

    Device device;
    // Seeded anew for each run, so the kills come at different moments every time.
    std::mt19937 random{std::random_device()()};
    std::string nickname;
    std::optional<Bytes> kept;
    // Collects names over all rounds until the test clears it.
    std::set<std::string> leftovers;
    // The newest state that was found whole; later checks may find the same or more, but not less.
    struct {
        int money = 0;
        int64_t playedMs = 0;
        Bytes autosave;
    } seen;
};

TEST_F(GameFiles, KillingTheGameNeverLosesOrDamagesPreferencesMapsOrSaves) {
    constexpr int ROUNDS = 24;
    ASSERT_NO_FATAL_FAILURE(device.PlayThrough("first"));
    nickname = ParseJson(*Files::ReadText(device.folder / "preferences.json"))
                   ->value(ProjectKeys::PLAYER_NAME_PREF, "");
    ASSERT_FALSE(nickname.empty());
    // The autosave also serves as the library map that no script touches, so its bytes must stay
    // the same to the end.
    kept = Files::Read(device.folder / AUTOSAVE);
    ASSERT_TRUE(kept);
    ASSERT_FALSE(Files::Write(device.folder / "Kept.gmf", *kept));
    ASSERT_NO_FATAL_FAILURE(CheckFiles("after a whole play"));
    const int firstMoney = seen.money;

    int killedInAWrite = 0;
    for (int round = 0; round < ROUNDS; ++round) {
        // The two ways of killing take turns, 12 rounds each: even rounds at any moment of the
        // play, odd ones close to a write.
        if (round % 2)
            killedInAWrite += KillInAWrite();
        else
            KillAtRandom();
        ASSERT_NO_FATAL_FAILURE(CheckFiles(fmt::format("after kill {}", round + 1)));
    }
    ASSERT_NO_FATAL_FAILURE(device.PlayThrough());
    // Cut writes may leave temporaries during the rounds. Cleared here, the set holds only what is
    // still there after a whole, undisturbed play, which has to have removed them.
    leftovers.clear();
    ASSERT_NO_FATAL_FAILURE(CheckFiles("after the last play"));
    EXPECT_GT(seen.money, firstMoney) << "the plays saved nothing";
    EXPECT_TRUE(leftovers.empty()) << "the temporary files of cut writes stay";
    // If each of those kills had come after the game's end, the rounds would have proven nothing
    // about writes.
    EXPECT_GT(killedInAWrite, 0);
    std::printf("%d kills came in the middle of a write\n", killedInAWrite);
}

TEST(EditorBackup, AGameKilledInTheMiddleOfEditingHasTheWorkAfterARestart) {
    Device device;
    device.Start("-");
    ASSERT_NO_FATAL_FAILURE(device.Feed("menu\ntap Map editor\nscene Constructor\n"
                                        "tap element.group.race\n"));
    ASSERT_NO_FATAL_FAILURE(device.Feed("tap Checkpoint Gate\ntap Checkpoint Gate\n"
                                        "tap Checkpoint Gate\n"));
    // As a player would, some moments after the last change.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // The game cannot save on its way out, so what is found below was written while the map was
    // being edited.
    device.game->Signal(SIGKILL);
    device.game->Wait();

    const auto backup =
        MapData::FromJson(FileSaver::LoadMapWithoutChecks(device.folder / "ConstructorBackup.gmf"));
    ASSERT_TRUE(backup);
    EXPECT_EQ(backup->elements.size(), 3u);

    // The next run lists it, and races it.
    device.AddScript("race", "menu\ntap Maps\nsee Backup of unsaved changes\n"
                             "tap A map without a name\ntap Play\ntap Offline\ntap Ready\n"
                             "scene Infinity Map\n");
    // A new process on the same folder, so the backup is all it has of that work. The script ends
    // well only if the race's scene is reached.
    ASSERT_NO_FATAL_FAILURE(device.PlayThrough("race"));
}

// A file system of its own, in a mount namespace of its own, for this process alone.
bool MountSmallDisk(const Path& where) {
    // Read before unshare, because inside the new namespace the ids are not mapped yet and would
    // read differently.
    const uid_t user = getuid();
    const gid_t group = getgid();
    // The user namespace gives the process the right to mount, and the mount namespace keeps its
    // mounts from others.
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
        return false;
    const auto write = [](const char* file, const std::string& text) {
        const int handle = open(file, O_WRONLY | O_CLOEXEC);
        const bool written =
            handle >= 0 && ::write(handle, text.data(), text.size()) == ssize_t(text.size());
        close(handle);
        return written;
    };
    // The order is fixed. The kernel takes a group map from an ordinary user only after setgroups
    // is denied, and mounting comes after the maps. For user 1000 the map reads "0 1000 1": id 0
    // inside is 1000 outside, for one id. Making the mounts private keeps the new one from
    // spreading, and the disk gets 1 MiB.
    return write("/proc/self/setgroups", "deny") &&
           write("/proc/self/uid_map", fmt::format("0 {} 1", user)) &&
           write("/proc/self/gid_map", fmt::format("0 {} 1", group)) &&
           mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           mount("tmpfs", where.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=1m") == 0;
}

TEST(FullDisk, TellsThePlayerAndKeepsTheOldFiles) {
    // The disk is this process's own, so the whole trial runs in a copy of it.
    Device device;
    ChildProcess trial([&] {
        if (!MountSmallDisk(device.folder.Path()))
            return EXIT_SKIPPED;
        // This play comes second, so the first gap stays empty. The other gap waits for the
        // editor's message and closes it before the second cube is tapped.
        device.AddScript("full", "see Your progress could not be saved: No space left on device\n" +
                                     fmt::format(SCRIPT, "",
                                                 "see File is not saved. No space left "
                                                 "on device.\ntap OK\n"));
        // Failures noted in the child stay in its memory, so its exit status has to carry them to
        // the parent.
        const auto fail = [] { return int(testing::Test::HasFailure()); };
        device.PlayThrough("first");
        const Snapshot before = device.Contents();
        EXPECT_TRUE(before.contains(device.folder / AUTOSAVE));
        if (testing::Test::HasFailure())
            return fail();

        {
            const int filler = open((device.folder / "filler").c_str(), O_WRONLY | O_CREAT, 0644);
            const std::string block(4096, 'x');
            // Writes whole blocks until the disk takes no more, so that the game finds no room
            // when it starts.
            while (::write(filler, block.data(), block.size()) > 0) {
            }
            close(filler);
        }
        device.PlayThrough("full");
        // Removed before the snapshot is taken, as the earlier one does not have it.
        std::filesystem::remove(device.folder / "filler");
        const Snapshot after = device.Contents();
        EXPECT_EQ(after, before) << "a write on the full disk changed a file";
        for (const auto& entry : std::filesystem::directory_iterator(device.folder.Path()))
            EXPECT_FALSE(Device::IsTemporary(entry.path())) << "a failed write left its temporary";

        // With room again, the game saves as before.
        device.PlayThrough();
        // Another win changes the preferences, so equal bytes would mean that saving had not
        // recovered.
        EXPECT_NE(device.Contents().at(device.folder / "preferences.json"),
                  before.at(device.folder / "preferences.json"));
        return fail();
    });
    const int result = trial.Wait();
    // Decided in the parent, since a skip declared in the child would not reach the report.
    if (result == EXIT_SKIPPED)
        GTEST_SKIP() << "This machine cannot make a small file system: it needs a user and mount "
                        "namespace of its own (unshare) and a tmpfs in it";
    EXPECT_EQ(result, 0);
}

} // namespace
