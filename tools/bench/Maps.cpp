#include "Bench.h"
#include "BenchGame.h"
#include "Map/Elements/ElementsIcons.h"
#include "Map/File/FileSaver.h"
#include "Map/File/SupportedVersions.h"
#include "Race/Course/GenerationManager.h"

#include <chrono>

using namespace MapConstructor;

namespace {

constexpr int ELEMENTS = 5000;
constexpr int PER_ROW = 70;
constexpr int SPACING = 60'000; // millimetres

// Every type in turn, on a grid, with settings that vary.
Bytes MixedMap() {
    const auto types = int(ElementsIcons::Instance().elements.size());
    MapData map{.createdVersion = SupportedVersions::Instance().Current(), .name = "Mixed"};
    for (int i = 0; i < ELEMENTS; ++i) {
        const int round = i / types;
        map.elements.push_back(
            {i % types,
             {i % PER_ROW * SPACING, i % 7 * 5000, (1 + i / PER_ROW) * SPACING},
             {0, i % 24 * 15'000, 0},
             fmt::format(R"({{"color":{},"rotation":{},"speed":2}})", round % 12, round % 8)});
    }
    return FileSaver::PackMapContent(std::move(map).Sealed().ToJson());
}

// The first load of the run, so it includes making every type's meshes and collision shapes. It
// ends after the first frame, with its physics step.
const Bench maps("maps", [] {
    BenchGame bench;
    StartLevel(bench.game, Series::Easy, 1);
    const Bytes file = MixedMap();

    const auto start = std::chrono::steady_clock::now();
    Object::Find<GenerationManager>()->LoadCustomMap(file, "Mixed.gmf");
    bench.game.Frame();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;

    if (std::ssize(ConstructorManager::Instance->Elements()) != ELEMENTS)
        throw std::runtime_error("the map was not built");
    Bench::Report("map5000_load_ms", took.count());
});

} // namespace
