#include "Bench.h"
#include "BenchGame.h"
#include "Core/Log.h"
#include "playtest/Autopilot.h"

namespace {

constexpr int LEVELS_PER_SERIES = 150;

const Bench levels("levels", [] {
    BenchGame bench;
    int finished = 0, resets = 0;
    for (const Series series : {Series::Easy, Series::Medium}) {
        for (int level = 1; level <= LEVELS_PER_SERIES; ++level) {
            const auto name =
                fmt::format("{} level {}", series == Series::Easy ? "easy" : "medium", level);
            finished += Log::Guard(name, [&] {
                StartLevel(bench.game, series, level);
                resets += DriveRace(bench.game).resets;
            });
            ExitToMenu(bench.game);
        }
    }
    Bench::Report("levels_finished", finished);
    Bench::Report("levels_resets", resets);
});

} // namespace
