/*
 * Runs a program on a thread of its own and collects what it prints. Run starts the thread,
 * RunToEnd spawns the child with a pipe as its standard output, reads that to the end and waits
 * for the exit, and the outcome is then posted to the main thread.
 */
#include "Platform/Process.h"

#include "Core/Files.h"
#include "Core/MainThread.h"
#include "Core/Text.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

namespace Process {
namespace {

constexpr size_t MAX_OUTPUT = 1 << 16;

// The argument pointers lead into `command`, which must hold at least the program's name and
// outlive the call.
std::optional<pid_t> Spawn(std::vector<std::string>& command, int output) {
    std::vector<char*> arguments;
    for (std::string& argument : command)
        arguments.push_back(argument.data());
    arguments.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // A program that reads its input finds the end at once.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    pid_t child = 0;
    const int error =
        posix_spawnp(&child, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? std::optional(child) : std::nullopt;
}

std::string ReadToEnd(int input) {
    std::string text;
    std::array<char, 1024> buffer;
    while (true) {
        const ssize_t count = read(input, buffer.data(), buffer.size());
        if (count == 0 || (count < 0 && errno != EINTR))
            return text;
        // Output past the limit is still read but dropped, since a full pipe would block the
        // child. The check comes before the append, so the text can pass the limit by less than
        // one buffer.
        if (count > 0 && text.size() < MAX_OUTPUT)
            text.append(buffer.data(), size_t(count));
    }
}

Outcome RunToEnd(std::vector<std::string>& command) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        return {};
    const std::optional<pid_t> child = Spawn(command, ends[1]);
    // The pipe ends only when no writer is left, so with this copy open ReadToEnd would never
    // return. If the spawn failed, it now returns at once.
    close(ends[1]);
    Outcome outcome{.output = ReadToEnd(ends[0])};
    close(ends[0]);
    int status = 0;
    if (child && waitpid(*child, &status, 0) == *child && WIFEXITED(status))
        outcome.exitCode = WEXITSTATUS(status);
    // An empty exitCode does not equal 0, so a program that was killed or never started has not
    // succeeded.
    outcome.succeeded = outcome.exitCode == 0;
    return outcome;
}

} // namespace

bool IsInstalled(std::string_view program) {
    const char* searchPath = std::getenv("PATH");
    const std::vector<std::string> folders = Text::Split(searchPath ? searchPath : "", ':');
    return std::any_of(folders.begin(), folders.end(), [program](const std::string& folder) {
        return access((Path(folder) / program).c_str(), X_OK) == 0;
    });
}

void Run(std::vector<std::string> command, std::function<void(const Outcome&)> done) {
    // Detached: a dialog left open must not keep the game from closing.
    std::thread([command = std::move(command), done = std::move(done)]() mutable {
        Outcome outcome = RunToEnd(command);
        if (done)
            MainThread::Post(
                [done = std::move(done), outcome = std::move(outcome)] { done(outcome); });
    }).detach();
}

} // namespace Process
