// A 42-piece medium race of twelve moving cars, seen from the last of them. Run it on four cores:
//     LP_NUM_THREADS=4 taskset -c 0-3 gauntlet-bench race
#include "App/Loading/AsyncSceneLoader.h"
#include "App/SceneNames.h"
#include "App/Vehicles.h"
#include "Bench.h"
#include "BenchGame.h"
#include "Content/Track/StartAndFinish.h"
#include "Core/Clock.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Assets/Scenes.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Scene/Time.h"
#include "Map/Pads/PadManagers.h"
#include "Platform/Memory.h"
#include "Race/Respawn/Respawner.h"
#include "Race/Respawn/SpawnManager.h"
#include "Race/Settings/SettingsManager.h"
#include "Support/ChildProcess.h"
#include "Vehicle/VehicleController.h"
#include "Vehicle/VehicleHooks.h"
#include "Vehicle/VehicleScene.h"
#include "Vurevo/Menu/MenuManager.h"
#include "playtest/Autopilot.h"

#include <numeric>

namespace {

constexpr int LEVEL = 150;
constexpr int WARM_UP_FRAMES = 100;
constexpr int FRAMES = 500;

// The rivals are simulated in full on this device, which costs more than following remote ones.
// They are made here rather than spawned in the room, which holds a few cars a player.
class Pack {
public:
    explicit Pack(Playthrough& game) : _game(game) {
        StartLevel(game, Series::Medium, LEVEL);
        Checkpoints::SpawnManager::Instance->SetEnabled(false);
        const std::vector<Pose> grid = StartAndFinish::GridPlaces();
        const std::vector<std::string>& keys = Vehicles::Instance().vehicles;
        VehicleScene::Transport(Pose{Axis::UP} * grid.back(), VehicleScene::Motion::Reset);
        for (size_t i = 0; i + 1 < grid.size(); ++i)
            InitializeVehicle(Assets::Instantiate(keys[i % keys.size()],
                                                  {grid[i].position + Axis::UP, grid[i].rotation})
                                  ->Require<VehicleController>());
        game.Wait(1);
        if (VehicleScene::Vehicles().size() != grid.size())
            throw std::runtime_error("not every car of the race could be placed");
        for (VehicleController* car : VehicleScene::Vehicles())
            _drivers.emplace_back(car, Autopilot(RacingLine::OfScene(car->GetHandling())));
    }

    struct Timing {
        double framesPerSecond;
        std::vector<double> frameSeconds; // each frame's, in order
    };

    Timing Measure() {
        Drive(WARM_UP_FRAMES);
        Timing timing{.framesPerSecond = 0, .frameSeconds = Drive(FRAMES)};
        timing.framesPerSecond =
            FRAMES / std::accumulate(timing.frameSeconds.begin(), timing.frameSeconds.end(), 0.0);
        return timing;
    }

    double FramesPerSecond() { return Measure().framesPerSecond; }

private:
    // Apart, so that a profiler can single out the driven frames: --toggle-collect='*Pack::Drive*'
    [[gnu::noinline]] std::vector<double> Drive(int frames) {
        std::vector<double> seconds;
        double start = Clock::Monotonic();
        for (int i = 0; i < frames; ++i) {
            for (auto& [car, driver] : _drivers)
                car->inputOverride = driver.Drive(*car, Time::Delta());
            _game.Frame(true);
            const double end = Clock::Monotonic();
            seconds.push_back(end - std::exchange(start, end));
        }
        return seconds;
    }

    Playthrough& _game;
    std::vector<std::pair<Ref<VehicleController>, Autopilot>> _drivers;
};

// The frame time that a share of the frames take at most.
double Percentile(std::vector<double> seconds, double share) {
    const auto at = seconds.begin() + std::ptrdiff_t(share * double(seconds.size() - 1) + 0.5);
    std::nth_element(seconds.begin(), at, seconds.end());
    return *at;
}

void ChooseLowestSettings() {
    for (const auto set : {SettingsManager::SetQuality, SettingsManager::SetTextureQuality,
                           SettingsManager::SetDetailQuality, SettingsManager::SetColorCorrection,
                           SettingsManager::SetSmoke, SettingsManager::SetDamage})
        set(0);
    SettingsManager::SetResolution(4);
}

// A process of its own that draws one frame. The time includes its ending.
double SecondsToFirstFrame() {
    const TempFolder folder;
    if (Files::Write(folder / "script", AsBytes("wait 0.02\n")))
        throw std::runtime_error("cannot write the script");
    const double start = Clock::Monotonic();
    ChildProcess game("gauntlet-playtest", {"--data-dir", folder.Path(), "--server", NO_SERVER,
                                            "--script", folder / "script"});
    if (game.Wait() != 0)
        throw std::runtime_error("the game did not start");
    return Clock::Monotonic() - start;
}

// The first race of a run, up to its first picture. The curtain's waits pass in undrawn frames.
double SecondsToLoadRace() {
    BenchGame bench(Display::Offscreen);
    bench.game.Frame(true);
    const double start = Clock::Monotonic();
    StartLevel(bench.game, Series::Medium, LEVEL);
    bench.game.Frame(true);
    return Clock::Monotonic() - start;
}

// The first seconds of the first race of a run, drawn at the default settings, in which the
// player's car goes back to its last checkpoint as a ghost and then takes a booster: the longest
// frame, and the shader programs made once the curtain was open; and the load before them, from
// the menu to the open curtain. Run it with an empty
// MESA_SHADER_CACHE_DIR for a first start.
void ReportFirstUses() {
    BenchGame bench(Display::Offscreen);
    Playthrough& game = bench.game;
    // Every frame drawn, as in a window, so that what is done behind the curtain is done there.
    const double loadStart = Clock::Monotonic();
    MenuManager::Instance->EnterInfinityLevels(int(Series::Medium), LEVEL);
    do
        game.Frame(true);
    while (Scenes::ActiveName() != SceneNames::RACE || AsyncSceneLoader::IsLoading());
    Bench::Report("race_drawn_load_ms", 1000 * (Clock::Monotonic() - loadStart));
    const int made = Renderer::ProgramsMade();
    constexpr int FIRST_FRAMES = 150, GHOST_AT = 30, BOOST_AT = 90;
    double longest = 0;
    for (int i = 0; i < FIRST_FRAMES; ++i) {
        if (i == GHOST_AT)
            Checkpoints::Respawner::RespawnPlayer();
        if (i == BOOST_AT)
            MapElements::BoosterManager::Instance->ApplyEffects();
        const double start = Clock::Monotonic();
        game.Frame(true);
        longest = std::max(longest, Clock::Monotonic() - start);
    }
    Bench::Report("race_first_seconds_frame_ms_max", 1000 * longest);
    Bench::Report("race_first_seconds_shaders_made", Renderer::ProgramsMade() - made);
}

void ReportSimulationSpeed() {
    BenchGame bench;
    Bench::Report("race12_sim_speed",
                  Pack(bench.game).FramesPerSecond() * Playthrough::FRAME_SECONDS);
}

// The drawn race at the default settings and then at the lowest.
void ReportDrawnRaces() {
    BenchGame bench(Display::Offscreen);
    const Pack::Timing timing = Pack(bench.game).Measure();
    Bench::Report("race12_fps_default", timing.framesPerSecond);
    Bench::Report("race12_frame_ms_median", 1000 * Percentile(timing.frameSeconds, 0.5));
    Bench::Report("race12_frame_ms_p99", 1000 * Percentile(timing.frameSeconds, 0.99));
    Bench::Report("race12_rss_mb", double(Memory::UsedBytes() >> 20));
    ExitToMenu(bench.game);
    ChooseLowestSettings();
    Bench::Report("race12_fps_low", Pack(bench.game).FramesPerSecond());
}

const Bench race("race", [] {
    Bench::Report("start_to_first_frame_s", SecondsToFirstFrame());
    ReportFirstUses();
    ReportDrawnRaces();
    Bench::Report("race_load_ms", 1000 * SecondsToLoadRace());
    ReportSimulationSpeed();
});

// The drawn part alone, for a profiler.
const Bench draw("draw", ReportDrawnRaces);

const Bench firsts("firsts", ReportFirstUses);

// The undrawn part alone, short enough to run under a profiler.
const Bench sim("sim", ReportSimulationSpeed);

const Bench rounds("rounds", [] {
    BenchGame bench(Display::Offscreen);
    const auto megabytesAfter = [&game = bench.game](int count) {
        for (int round = 0; round < count; ++round) {
            StartLevel(game, Series::Medium, LEVEL);
            game.Frame(true);
            ExitToMenu(game);
            game.Frame(true);
        }
        return double(Memory::UsedBytes()) / (1 << 20);
    };
    const double warm = megabytesAfter(5);
    Bench::Report("rounds50_growth_mb", megabytesAfter(50) - warm);
});

} // namespace
