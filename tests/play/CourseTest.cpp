#include "Content/Track/PieceSets.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Render/MeshRenderer.h"
#include "PlayTest.h"
#include "Race/Checkpoints/CheckpointManager.h"
#include "Race/Course/MapGenerator.h"
#include "Race/Respawn/Respawner.h"
#include "Support/LogCapture.h"
#include "Support/Near.h"

namespace {

std::vector<std::string> AllPieces() {
    std::vector<std::string> keys;
    for (const auto set : {PieceSets::Easy(), PieceSets::Medium()})
        for (const PieceDesign& design : set)
            keys.emplace_back(design.key);
    return keys;
}

class Piece : public PlayTest, public testing::WithParamInterface<std::string> {};

void ExpectFitsBetweenOthers(const Object& piece) {
    Bounds bounds;
    for (const MeshRenderer* renderer : piece.FindChild("Track")->GetAllInChildren<MeshRenderer>())
        bounds.Enclose(renderer->WorldBounds());
    EXPECT_GT(bounds.min.z, -0.05f);
    for (const Route& route : *piece.Require<TrackRoutes>().routes) {
        const Pose& exit = route.back().path.End();
        EXPECT_TRUE(Near(exit.Forward(), Axis::FORWARD));
        EXPECT_TRUE(Near(exit.Up(), Axis::UP));
        EXPECT_LT(bounds.max.z, exit.position.z + 0.05f);
    }
}

// Six in a row: the first from a standstill at its entry, the others at whatever speed it leaves.
TEST_P(Piece, FitsBetweenOthersAndCanBeDrivenFromAStandstill) {
    const LogCapture log;
    GoToMenu(game);
    Assets::Require<MapObjects>(PieceSets::KEYS[1]).objects = {GetParam()};
    StartCourse(game, 1000, 6);
    ExpectFitsBetweenOthers(Object::Find<MapGenerator>()->Objects().front()->GetObject());

    Checkpoints::Respawner::RespawnPlayer();
    EXPECT_EQ(DriveRace(game).resets, 1);
    EXPECT_EQ(log.Errors(), 0);
}

INSTANTIATE_TEST_SUITE_P(, Piece, testing::ValuesIn(AllPieces()), [](const auto& info) {
    std::string name = info.param;
    std::erase(name, ' ');
    return name;
});

class Levels : public PlayTest, public testing::WithParamInterface<Series> {};

TEST_P(Levels, CanBeFinishedWithTheFirstCar) {
    GoToMenu(game);
    for (const int level : {1, 2, 17, 38, 150}) {
        StartLevel(game, GetParam(), level);
        EXPECT_EQ(Object::Find<MapGenerator>()->count, std::min(level + 4, 42));
        DriveRace(game);
        EXPECT_TRUE(Checkpoints::CheckpointManager::Instance->IsFinished()) << level;
        ExitToMenu(game);
    }
}

INSTANTIATE_TEST_SUITE_P(, Levels, testing::Values(Series::Easy, Series::Medium),
                         [](const auto& info) { return info.index == 0 ? "Easy" : "Medium"; });

} // namespace
