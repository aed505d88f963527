/*
 * Runs benches by name and prints their figures. The functions in Bench::All() are looked up by
 * name; main checks the whole command line first, then hands each chosen name to RunApart, which
 * forks a child for it and waits. The benches therefore run one after another, and the first
 * failure ends the run. Settings that main makes before the forks, such as ServerProcessors and
 * the log level, reach each child as copies, and nothing that a child changes in memory comes
 * back.
 */
#include "Bench.h"
#include "Core/CommandLine.h"
#include "Core/Log.h"
#include "Core/Text.h"

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

void Bench::Report(std::string_view figure, double value) {
    // Rounded to two decimals: 3.14159 becomes 314.159, then 314, then 3.14.
    fmt::print("{} {}\n", figure, std::round(value * 100) / 100);
    // Flushed at once, so that a figure already reported survives a child that crashes later.
    std::fflush(stdout);
}

std::map<std::string, std::function<void()>>& Bench::All() {
    // Built on the first call, so it can be filled during static initialisation whatever the order
    // of the source files. The map sorts by name, which sets the order when everything runs.
    static std::map<std::string, std::function<void()>> benches;
    return benches;
}

std::vector<int>& Bench::ServerProcessors() {
    static std::vector<int> processors;
    return processors;
}

namespace {

// "7-8" or "7,8"; nothing when the list is not one.
std::optional<std::vector<int>> ParseProcessors(const std::string& list) {
    std::vector<int> processors;
    for (const std::string& part : Text::Split(list, ',')) {
        const auto dash = part.find('-');
        const auto first = Text::ParseInt(part.substr(0, dash));
        // Without a dash the part is both ends: "7" gives 7 to 7, while "7-8" gives 7 to 8.
        const auto last = Text::ParseInt(dash == part.npos ? part : part.substr(dash + 1));
        // One bad part rejects the whole list, and so does a range that runs backwards, such as
        // "8-7".
        if (!first || !last || *first < 0 || *last < *first || *last >= CPU_SETSIZE)
            return std::nullopt;
        for (int processor = *first; processor <= *last; ++processor)
            processors.push_back(processor);
    }
    return processors;
}

// In a process of its own, so that no bench inherits another's memory or warm caches.
bool RunApart(const std::string& name) {
    const pid_t child = fork();
    // The child must exit here; were it to return, it would carry on with main's loop.
    if (child == 0)
        std::exit(Log::Guard(name, Bench::All().at(name)) ? EXIT_SUCCESS : EXIT_FAILURE);
    int status = 0;
    // A failed fork gives -1 and counts as failure. The status is 0 only after a normal exit with
    // EXIT_SUCCESS, so a child killed by a signal fails too.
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
    std::string serverProcessors;
    commandLine.Option("--server-cpus", "LIST", serverProcessors,
                       "Processors such as 7-8 for the server that `attacks` starts, so that it "
                       "shares none with its clients");
    if (const std::optional<int> exitCode = commandLine.Parse(argc, argv))
        return *exitCode;
    if (!serverProcessors.empty()) {
        const auto parsed = ParseProcessors(serverProcessors);
        if (!parsed || parsed->empty())
            return commandLine.Fail(fmt::format("'{}' is no list of processors", serverProcessors));
        Bench::ServerProcessors() = *parsed;
    }
    // Every name is checked before the first bench starts, so a misspelt last name costs no
    // measuring time.
    for (const std::string& name : names)
        if (!Bench::All().contains(name))
            return commandLine.Fail(fmt::format("'{}' is none of: {}", name, choices));

    Log::SetPrintedLevel(Log::Level::Error);
    for (const std::string& name : names.empty() ? known : names)
        if (!RunApart(name))
            return commandLine.Fail(fmt::format("'{}' failed", name));
}
