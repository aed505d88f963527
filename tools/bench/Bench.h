// A measurement that gauntlet-bench can run by name. Each lives in a file of its own:
//
//     const Bench maps("maps", [] { Bench::Report("map5000_load_ms", milliseconds); });
//
// One that cannot measure throws.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

class Bench {
public:
    Bench(std::string name, std::function<void()> run) { All().emplace(name, std::move(run)); }

    // Prints one "name value" line.
    static void Report(std::string_view figure, double value);

    static std::map<std::string, std::function<void()>>& All();

    // The processors that a bench which starts the server keeps it to, apart from its own; empty
    // when it chooses for itself.
    static std::vector<int>& ServerProcessors();
};
