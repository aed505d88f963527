/*
 * Starts a process by forking, either to run another program with its output piped back or to run
 * a function in the copy. The process is reaped once, by Wait or HasEnded, and its id is then
 * cleared so that no later signal can reach a stranger with the same id.
 */
#include "Support/ChildProcess.h"

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments) {
    // Programs are looked for beside the running test's own executable, whatever the working
    // directory.
    const std::string path =
        std::filesystem::read_symlink("/proc/self/exe").parent_path() / program;
    std::vector<char*> words{const_cast<char*>(path.c_str())};
    for (const std::string& argument : arguments)
        words.push_back(const_cast<char*>(argument.c_str()));
    words.push_back(nullptr);

    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        throw std::runtime_error("Cannot make a pipe");
    Fork([&] {
        // The duplicate does not inherit O_CLOEXEC, so only standard output survives execv.
        dup2(ends[1], STDOUT_FILENO);
        return execv(path.c_str(), words.data());
    });
    // While this end stayed open here, ReadLine would never see the output end.
    close(ends[1]);
    _output = ends[0];
}

ChildProcess::ChildProcess(const std::function<int()>& body) {
    Fork(body);
}

ChildProcess::~ChildProcess() {
    Signal(SIGKILL);
    Wait();
    if (_output >= 0)
        close(_output);
}

void ChildProcess::Fork(const std::function<int()>& body) {
    // Text still buffered would be copied by the fork and printed twice.
    std::fflush(nullptr);
    _id = fork();
    if (_id < 0)
        throw std::runtime_error("Cannot start a process");
    if (_id > 0)
        return;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    int code = EXIT_FAILURE;
    try {
        code = body();
    } catch (const std::exception& exception) {
        std::fprintf(stderr, "%s\n", exception.what());
    }
    std::fflush(nullptr);
    // Skips the exit handlers and static destructors copied from the parent.
    _exit(code);
}

std::string ChildProcess::ReadLine() {
    std::string line;
    for (char letter; read(_output, &letter, 1) == 1 && letter != '\n';)
        line += letter;
    return line;
}

void ChildProcess::Signal(int signal) {
    if (_id > 0)
        kill(_id, signal);
}

int ChildProcess::Wait() {
    // Takes the status that HasEnded kept, so EndingSignal must be asked before this, and a second
    // Wait gives -1.
    int status = std::exchange(_status, -1);
    if (_id > 0 && waitpid(std::exchange(_id, 0), &status, 0) < 0)
        return -1;
    return status >= 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool ChildProcess::HasEnded() {
    int status = 0;
    if (_id > 0 && waitpid(_id, &status, WNOHANG) == _id) {
        _id = 0;
        _status = status;
    }
    return _id <= 0;
}
