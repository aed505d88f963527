/*
 * Plays 150 easy and 150 medium levels in one game with scripted hands, then the first 30 easy and
 * 10 medium again by the keys, and reports finishes and resets for each pass. One lambda starts a
 * level, drives it with no time limit, adds to the two counters that its caller passes in, and
 * goes back to the menu, where the next level starts.
 */
#include "Bench.h"
#include "BenchGame.h"
#include "Core/Log.h"
#include "Race/Places/RaceTimer.h"
#include "playtest/Autopilot.h"

namespace {

constexpr int LEVELS_PER_SERIES = 150;
// Those that a newcomer plays first, driven as at the keyboard.
constexpr int EASY_BY_KEYS = 30, MEDIUM_BY_KEYS = 10;

const Bench levels("levels", [] {
    BenchGame bench;
    const auto drive = [&](Series series, int level, Hands hands, int& finished, int& resets) {
        const auto name = fmt::format("{} level {}{}", series == Series::Easy ? "easy" : "medium",
                                      level, hands == Hands::Keys ? " by the keys" : "");
        finished += Log::Guard(name, [&] {
            StartLevel(bench.game, series, level);
            DriveRace(bench.game, INFINITY, hands);
        });
        // Those of a level that it gave up on count too.
        if (const auto& counter = RaceTimer::ResetsCounter::Instance)
            resets += counter->Count();
        ExitToMenu(bench.game);
    };

    int finished = 0, resets = 0;
    for (const Series series : {Series::Easy, Series::Medium})
        for (int level = 1; level <= LEVELS_PER_SERIES; ++level)
            drive(series, level, Hands::Scripted, finished, resets);
    Bench::Report("levels_finished", finished);
    Bench::Report("levels_resets", resets);

    int finishedByKeys = 0, resetsByKeys = 0;
    for (const auto [series, count] :
         {std::pair{Series::Easy, EASY_BY_KEYS}, std::pair{Series::Medium, MEDIUM_BY_KEYS}})
        for (int level = 1; level <= count; ++level)
            drive(series, level, Hands::Keys, finishedByKeys, resetsByKeys);
    Bench::Report("levels_finished_keys", finishedByKeys);
    // The divisor is the 40 levels tried, finished or not, so 20 resets report 0.5.
    Bench::Report("respawns_per_level_keys",
                  double(resetsByKeys) / double(EASY_BY_KEYS + MEDIUM_BY_KEYS));
});

} // namespace
