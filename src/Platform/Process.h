// Starts the desktop's own programs. There is no shell between, so no argument can act as a
// command.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Process {

struct Outcome {
    bool succeeded = false;
    // Nothing when the program could not be started or was killed.
    std::optional<int> exitCode;
    std::string output;
};

// Whether it is on the search path.
bool IsInstalled(std::string_view program);

// Returns at once. `done` runs on the main thread when the program has ended or failed to start.
void Run(std::vector<std::string> command, std::function<void(const Outcome&)> done = {});

} // namespace Process
