// A process that a test starts, and that never outlives the test.
#pragma once

#include <sys/wait.h>

#include <functional>
#include <string>
#include <vector>

class ChildProcess {
public:
    // One of the project's programs, by name.
    ChildProcess(const std::string& program, const std::vector<std::string>& arguments);
    // A copy of this process that runs `body` and exits with what it returns. The copy has none of
    // this one's threads, so make it before connecting to anything.
    explicit ChildProcess(const std::function<int()>& body);
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    // From a program's standard output, without the line feed. Empty once that has ended.
    std::string ReadLine();
    void Signal(int signal);
    // The exit code, or -1 after a signal.
    int Wait();
    // Without waiting. Once true, Wait returns at once.
    bool HasEnded();
    // Once HasEnded, the signal that ended the process; 0 when it exited.
    int EndingSignal() const {
        return _status >= 0 && WIFSIGNALED(_status) ? WTERMSIG(_status) : 0;
    }
    int Id() const { return _id; }

private:
    void Fork(const std::function<int()>& body);

    int _id = 0;
    int _output = -1;
    int _status = -1; // as waitpid gave it, once the process has ended unwaited
};
