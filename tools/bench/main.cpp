#include "Bench.h"
#include "Core/CommandLine.h"
#include "Core/Log.h"

#include <sys/wait.h>
#include <unistd.h>

void Bench::Report(std::string_view figure, double value) {
    fmt::print("{} {}\n", figure, std::round(value * 100) / 100);
    std::fflush(stdout);
}

std::map<std::string, std::function<void()>>& Bench::All() {
    static std::map<std::string, std::function<void()>> benches;
    return benches;
}

namespace {

// In a process of its own, so that no bench inherits another's memory or warm caches.
bool RunApart(const std::string& name) {
    const pid_t child = fork();
    if (child == 0)
        std::exit(Log::Guard(name, Bench::All().at(name)) ? EXIT_SUCCESS : EXIT_FAILURE);
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && status == 0;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> known;
    for (const auto& bench : Bench::All())
        known.push_back(bench.first);
    const std::string choices = fmt::format("{}", fmt::join(known, ", "));

    CommandLine commandLine("gauntlet-bench", "Measures the game and prints its figures.");
    std::vector<std::string> names;
    commandLine.List("NAME", names, "What to measure, or else everything: " + choices);
    if (const std::optional<int> exitCode = commandLine.Parse(argc, argv))
        return *exitCode;
    for (const std::string& name : names)
        if (!Bench::All().contains(name))
            return commandLine.Fail(fmt::format("'{}' is none of: {}", name, choices));

    Log::SetPrintedLevel(Log::Level::Error);
    for (const std::string& name : names.empty() ? known : names)
        if (!RunApart(name))
            return commandLine.Fail(fmt::format("'{}' failed", name));
}
