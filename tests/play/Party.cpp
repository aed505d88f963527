/*
 * Plays one game with several players, each a child process with its own data folder and its own
 * running game, all joined to one server. The players keep in step through a Noticeboard in shared
 * memory, which holds a meeting counter and a figure for each seat and one flag for failure. Guest
 * offers the steps a script is made of, and Party::Play starts the processes, restarts those meant
 * to come back and turns their exit codes into one result.
 */
#include "Party.h"

#include "App/ProjectKeys.h"
#include "App/SceneNames.h"
#include "Engine/Render/Renderer.h"
#include "Platform/Prefs.h"
#include "Vehicle/VehicleScene.h"

#include <csignal>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// Four times the 60 given to the other waits here, as a player at a meeting waits for the slowest
// of all.
constexpr double MEETING_PATIENCE = 240;

// Only players 0 and 1 take pictures, and only when the environment variable names a folder; the
// others run with no display.
const char* PictureFolder(int index) {
    return index < 2 ? std::getenv("GAUNTLET_PICTURES") : nullptr;
}

} // namespace

Guest::Guest(int index, int life, int count, Noticeboard& board, const Launch& launch)
    : index(index), life(life),
      game(launch, {.display = PictureFolder(index) ? Display::Offscreen : Display::None}),
      _count(count), _board(board) {
    game.drawsOnlyOnRequest = true;
    GoToMenu(game);
}

std::string Guest::NameOf(int index) {
    // The set includes a Cyrillic name and one of fourteen characters with spaces. An index beyond
    // the list throws.
    constexpr std::array<const char*, Noticeboard::SEATS> NAMES{
        "Ada",   "Boris", "Chiara", "Дмитрий",        "Eve",  "Farid",
        "Greta", "Hiro",  "Ines",   "Jo the Swift 7", "Kofi", "Lena"};
    return NAMES.at(size_t(index));
}

// Raises this player's counter and waits until everyone's has reached the same number, so all
// players must call it equally often and in the same order. A player who is already further on
// counts as present, hence >= and not ==.
void Guest::Meet() {
    const int meeting = ++_board.meetings[size_t(index)];
    const auto allHere = [&] {
        // Looked at during the wait, so one player's failure ends the others at once instead of
        // after the full patience.
        if (_board.failed)
            throw std::runtime_error("another player has failed");
        return std::all_of(_board.meetings.begin(), _board.meetings.begin() + _count,
                           [meeting](int reached) { return reached >= meeting; });
    };
    game.WaitForOthers("the other players", allHere, MEETING_PATIENCE);
}

// The first meeting makes sure every figure is written before anyone reads. The second keeps a
// fast player from posting its next figure while others are still copying this one.
std::vector<int64_t> Guest::Compare(int64_t figure) {
    _board.figures[size_t(index)] = figure;
    Meet();
    std::vector<int64_t> figures(_board.figures.begin(), _board.figures.begin() + _count);
    Meet();
    return figures;
}

void Guest::CreateRoom() {
    for (const char* button : {"Play", "Online race", "Create room"})
        game.Tap(button);
    game.WaitForScene(SceneNames::LOBBY);
}

void Guest::JoinRoom() {
    for (const char* button : {"Play", "Online race", "Room", "Join"})
        game.Tap(button);
}

void Guest::GatherInLobby() {
    if (index == 0)
        CreateRoom();
    // The room must exist before the others look for it, so player 0 creates it ahead of this
    // meeting and they join after it.
    Meet();
    if (index != 0)
        JoinRoom();
    game.WaitForScene(SceneNames::LOBBY);
    WaitForCars(_count);
    Meet();
}

// Waits for the exact number, so a surplus car fails the wait just as a missing one does.
void Guest::WaitForCars(int cars) {
    game.WaitUntil(
        fmt::format("{} cars", cars),
        [cars] { return int(VehicleScene::Vehicles().size()) == cars; }, 60);
}

void Guest::WaitForText(const std::string& text) {
    game.WaitUntil(
        fmt::format("the text '{}'", text), [&] { return game.Sees(text); }, 60);
}

void Guest::Say(const std::string& message) {
    game.Tap("Chat");
    game.Send(TextEvent{message});
    game.Tap("Send");
    game.Tap("Close Chat");
}

void Guest::TakePicture(const std::string& name) {
    const char* folder = PictureFolder(index);
    if (!folder)
        return;
    // The game draws only when asked, so frames are drawn here before the screenshot is taken.
    game.Frame(true);
    game.Frame(true);
    EXPECT_FALSE(Files::Write(Path(folder) / fmt::format("{}-{}.png", name, index),
                              Renderer::Screenshot()->ToPng()));
}

bool Party::Play(int players, const std::function<void(Guest&)>& play) {
    // Mapped as shared before any child starts, so that all of them see the same board and not
    // private copies.
    void* memory = mmap(nullptr, sizeof(Noticeboard), PROT_READ | PROT_WRITE,
                        MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    Noticeboard& board = *new (memory) Noticeboard;

    // Runs inside the child. Its result, 1 after any failed check and 0 otherwise, is how the
    // parent learns the outcome.
    const auto run = [&](int index, int life) {
        try {
            Launch launch{.dataDir = _devices / std::to_string(index),
                          .server = server.address.ToString()};
            if (prepare)
                prepare(index, launch);
            launch.Configure();
            TakeTodaysReward();
            Prefs::SetString(ProjectKeys::PLAYER_NAME_PREF,
                             names.empty() ? Guest::NameOf(index) : names.at(size_t(index)));
            Guest guest(index, life, players, board, launch);
            play(guest);
            guest.Meet();
        } catch (const Guest::Leaves&) {
        } catch (const std::exception& exception) {
            ADD_FAILURE() << "player " << index << ": " << exception.what();
            board.failed = true;
        }
        // Whoever leaves, fails or finishes counts as present at every later meeting, so the rest
        // do not wait for them. A killed process never gets here, and its counter stays where it
        // was.
        board.meetings[size_t(index)] = INT_MAX;
        return int(testing::Test::HasFailure());
    };

    std::vector<std::unique_ptr<ChildProcess>> processes;
    std::vector<int> lives(size_t(players), 0);
    for (int index = 0; index < players; ++index)
        processes.push_back(std::make_unique<ChildProcess>([&, index] { return run(index, 0); }));
    bool passed = true;
    while (std::ranges::any_of(processes, [](const auto& process) { return bool(process); })) {
        for (int index = 0; index < players; ++index) {
            auto& process = processes[size_t(index)];
            if (!process || !process->HasEnded())
                continue;
            const bool killed = process->EndingSignal() == SIGKILL;
            const int code = process->Wait();
            // Only a listed player, killed for the first time, is started again. The new life goes
            // on from the meeting count its first life left on the board.
            if (killed && comeBack.contains(index) && lives[size_t(index)] == 0) {
                const int life = ++lives[size_t(index)];
                process =
                    std::make_unique<ChildProcess>([&, index, life] { return run(index, life); });
                continue;
            }
            // Also covers a child that died without reaching its own catch block, so the players
            // still waiting hear of it.
            if (code != 0) {
                passed = false;
                board.failed = true;
            }
            process.reset();
        }
        usleep(20'000);
    }
    // Released only when every child has ended, since the loop above still writes to the board.
    munmap(memory, sizeof(Noticeboard));
    return passed;
}
