/*
 * Builds courses from ten stub pieces and reads them back as short strings, so that one comparison
 * covers piece order, exits and checkpoints. The fixture puts the checkpoint manager and the
 * generator on one Start object; a test calls Generate, runs frames and then looks. The expected
 * layouts belong to seed 1000 and hold only while the random sequence stays as it is.
 */
#include "Race/Course/MapGenerator.h"

#include "Engine/Assets/Assets.h"
#include "Race/Checkpoints/Checkpoint.h"
#include "Race/Checkpoints/CheckpointManager.h"
#include "Support/EngineTest.h"
#include "Support/LogCapture.h"

using namespace Checkpoints;

namespace {

int32_t RawDraw(SeededRandom& random) {
    return int32_t(std::lround(random.Sample() * INT32_MAX));
}

TEST(SeededRandom, GivesTheSequenceThatEveryClientExpects) {
    SeededRandom zero(0), thousand(1000);
    EXPECT_EQ(RawDraw(zero), 1559595546);
    for (const int32_t expected : {325467165, 506683626, 1623525913})
        EXPECT_EQ(RawDraw(thousand), expected);

    // The two extreme seeds share one sequence. Next(7, 7) uses up a draw although it has a single
    // possible answer, so highest has to discard a sample before the two line up.
    SeededRandom lowest(INT32_MIN), highest(INT32_MAX);
    EXPECT_EQ(lowest.Next(7, 7), 7);
    highest.Sample();
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(lowest.Sample(), highest.Sample());
    EXPECT_THROW(zero.Next(1, 0), std::invalid_argument);
}

// Ten pieces named "0" to "9". Exit e of each lies 10 m on and e metres to the right.
class Course : public EngineTest {
protected:
    Course() {
        auto set = std::make_shared<MapObjects>();
        for (int i = 0; i < 10; ++i) {
            set->objects.push_back(std::to_string(i));
            Assets::RegisterTemplate(set->objects.back(), [](Object& piece) {
                std::vector<Ref<Object>> exits;
                for (const float x : {0.0f, 1.0f, 2.0f})
                    exits.emplace_back(piece.AddChild("Exit", {{x, 0, 10}}));
                piece.Add<ObjectLink>(exits);
            });
        }
        Assets::RegisterTemplate("Gate", [](Object& gate) { gate.Add<Checkpoint>(); });
        // The finish has an ObjectLink and so counts among the generator's links. After 8 pieces
        // of 10 m it stands at 80, and its gate, 5 m further on, at 85.
        Assets::RegisterTemplate("Finish", [](Object& plate) {
            plate.Add<ObjectLink>();
            plate.AddChild("Gate", {{0, 0, 5}}).Add<Checkpoint>();
        });
        generator.mapObjects = set;
    }

    // "piece:exit" for each piece.
    std::string Layout() const {
        std::string layout;
        const auto& links = generator.Objects();
        for (size_t i = 0; i + 1 < links.size(); ++i)
            layout += fmt::format("{}:{} ", links[i]->GetObject().Name(),
                                  links[i + 1]->GetObject().Position().x -
                                      links[i]->GetObject().Position().x);
        return layout;
    }

    // Each checkpoint's distance, with a star on those that are shown.
    std::string Gates() const {
        std::string gates;
        for (int i = 0; const Checkpoint* gate = manager.GetCheckpoint(i); ++i)
            gates += fmt::format("{}{} ", gate->GetObject().Position().z,
                                 gate->GetObject().IsActive() ? "*" : "");
        return gates;
    }

    // Declaration order matters: both components are added to start, which must exist first.
    Object& start = Object::Create("Start");
    CheckpointManager& manager = start.Add<CheckpointManager>();
    MapGenerator& generator = start.Add<MapGenerator>(MapGenerator::Setup{"Gate", "Finish", start});
};

TEST_F(Course, ASeedGivesTheSamePiecesExitsAndCheckpointsEveryTime) {
    for (int build = 0; build < 2; ++build) {
        generator.Clear();
        generator.Generate(1000, 8);
        RunFrames();
        EXPECT_EQ(Layout(), "2:2 0:2 4:2 6:0 0:0 0:2 5:0 9:2 ");
        EXPECT_EQ(Gates(), "0 30* 60 85 ");
        EXPECT_EQ(Object::FindAll<ObjectLink>(Inactive::Include).size(), 9u);
        // Moves the race on before the second build, which expects the star at 30 again, so Clear
        // has to put the progress back as well.
        manager.TakeCheckpoint(*manager.GetCheckpoint(1));
    }
}

TEST_F(Course, NoCheckpointFollowsTheLastPiece) {
    // Gates come at the start and after every third piece, unless the finish follows there. Three
    // pieces end at 30, where the finish stands with its gate at 35; with four, the gate at 30
    // stays and the last is at 45.
    for (const auto& [count, gates] : {std::pair{0, "0 5* "}, {3, "0 35* "}, {4, "0 30* 45 "}}) {
        generator.Clear();
        generator.Generate(1000, count);
        RunFrames();
        EXPECT_EQ(Gates(), gates);
    }
}

TEST_F(Course, ABrokenPieceStopsTheBuildAndClearRemovesWhatStands) {
    const LogCapture log;
    Assets::RegisterTemplate("4", [](Object&) {});
    generator.Generate(1000, 8);
    EXPECT_EQ(log.Count("'4' has no ObjectLink"), 1);
    EXPECT_EQ(generator.Objects().size(), 3u);

    generator.Clear();
    RunFrames();
    EXPECT_EQ(Object::Roots().size(), 1u);
    EXPECT_EQ(manager.CheckpointsCount(), 0);
}

TEST_F(Course, TakingTheLastCheckpointFinishesOnce) {
    std::string heard;
    manager.OnCheckpointTake.Subscribe(
        start, [&](Checkpoint& gate) { heard += char('0' + gate.Index()); });
    manager.OnFinish.Subscribe(start, [&] { heard += 'F'; });
    CheckpointManager::OnFinishStatic.Subscribe(start, [&] { heard += 'S'; });
    generator.Generate(1000, 8);
    RunFrames();

    // Checkpoint 1 is due first. Its repeat and the 0 are ignored, and taking 2 moves the star on
    // to index 3, at 85.
    for (const int index : {1, 1, 0, 2})
        manager.TakeCheckpoint(*manager.GetCheckpoint(index));
    EXPECT_EQ(Gates(), "0 30 60 85* ");
    // The active checkpoint is the last one taken, index 2 at 60, not the one now shown.
    EXPECT_EQ(manager.GetActiveCheckpoint()->Position().z, 60);
    EXPECT_FALSE(manager.IsFinished());

    for (const int index : {3, 3})
        manager.TakeCheckpoint(*manager.GetCheckpoint(index));
    EXPECT_EQ(heard, "123FS");
    EXPECT_TRUE(manager.IsFinished());
}

TEST_F(Course, RemovingACheckpointRenumbersTheLaterOnes) {
    generator.Generate(1000, 8);
    RunFrames();
    // The progress stays at index 1, which then belongs to the gate at 60, so the star passes to
    // that one.
    manager.GetCheckpoint(1)->GetObject().Destroy();
    RunFrames();
    EXPECT_EQ(Gates(), "0 60* 85 ");
    EXPECT_TRUE(manager.GetCheckpoint(2)->IsLast());
}

} // namespace
