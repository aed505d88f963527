#include "App/SceneNames.h"
#include "Bench.h"
#include "BenchGame.h"
#include "Core/Clock.h"
#include "Map/Elements/ElementsIcons.h"
#include "Map/Elements/Undo.h"
#include "Map/File/FileSaver.h"
#include "Map/File/SupportedVersions.h"
#include "Race/Course/GenerationManager.h"

using namespace MapConstructor;

namespace {

constexpr int ELEMENTS = 5000;
constexpr int PER_ROW = 70;
constexpr int SPACING = 60'000; // millimetres

// Every type in turn, on a grid, with settings that vary.
MapData MixedMap() {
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
    return std::move(map).Sealed();
}

double Milliseconds(const std::function<void()>& work) {
    const double start = Clock::Monotonic();
    work();
    return 1000 * (Clock::Monotonic() - start);
}

void ExpectWholeMap() {
    if (std::ssize(ConstructorManager::Instance->Elements()) != ELEMENTS)
        throw std::runtime_error("the map was not built");
}

// The first load of the run, so it includes making every type's meshes and collision shapes. It
// ends after the first frame, with its physics step.
const Bench maps("maps", [] {
    BenchGame bench;
    StartLevel(bench.game, Series::Easy, 1);
    const Bytes file = FileSaver::PackMapContent(MixedMap().ToJson());

    const double took = Milliseconds([&] {
        Object::Find<GenerationManager>()->LoadCustomMap(file, "Mixed.gmf");
        bench.game.Frame();
    });
    ExpectWholeMap();
    Bench::Report("map5000_load_ms", took);
});

// The worst of five. A change includes the frame that ends with its backup, and an undo the frame
// that clears up after it.
const Bench editor("editor", [] {
    using UndoSystem::Undo;
    BenchGame bench;
    bench.game.Tap("Map editor");
    bench.game.WaitForScene(SceneNames::EDITOR);
    ConstructorManager::Instance->SetMapData(MixedMap());

    double remember = 0, undo = 0;
    for (int round = 0; round < 5; ++round) {
        bench.game.Wait(1);
        remember = std::max(remember, Milliseconds([&bench] {
                                Undo::Instance->Remember();
                                bench.game.Frame();
                            }));
        undo = std::max(undo, Milliseconds([&bench] {
                            Undo::Instance->PerformUndo();
                            bench.game.Frame();
                        }));
        ExpectWholeMap();
    }
    Bench::Report("editor5000_remember_ms", remember);
    Bench::Report("editor5000_undo_ms", undo);
});

} // namespace
