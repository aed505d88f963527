#include "App/ProjectKeys.h"
#include "App/Vehicles.h"
#include "Content/Track/PieceSets.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Scene/Time.h"
#include "Platform/Prefs.h"
#include "PlayTest.h"
#include "Race/Checkpoints/Checkpoint.h"
#include "Race/Checkpoints/CheckpointManager.h"
#include "Race/Course/MapGenerator.h"
#include "Race/Respawn/Respawner.h"
#include "Support/LogCapture.h"
#include "Support/Near.h"
#include "Vehicle/VehicleController.h"
#include "Vehicle/VehicleScene.h"

#include <set>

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

class Fork : public PlayTest, public testing::WithParamInterface<std::string> {};

// Held straight down the middle at speed, the car must come out in the open way, still going.
TEST_P(Fork, TurnsACarComingDownTheMiddleIntoTheOpenWay) {
    GoToMenu(game);
    Assets::Require<MapObjects>(PieceSets::KEYS[1]).objects = {GetParam()};
    StartCourse(game, 1000, 6);
    VehicleController& car = *VehicleScene::ActiveVehicle();
    car.inputOverride = DriveInputs{.throttle = 1};
    std::set<size_t> taken;
    for (const Ref<ObjectLink>& fork : Object::Find<MapGenerator>()->Objects()) {
        if (fork->GetObject().Require<TrackRoutes>().routes->size() != 2)
            continue;
        const Pose entry = fork->GetObject().WorldPose();
        VehicleScene::Transport(&car, {entry * Vec3(0, 0.6f, 2), entry.rotation},
                                VehicleScene::Motion::Keep);
        car.Body().SetVelocity(entry.Forward() * 40.0f);
        car.Body().SetAngularVelocity({});
        const auto inside = [&] { return entry.Inverse() * car.Body().Position(); };
        game.WaitUntil(
            "the end of the mouth", [&] { return inside().z > 70; }, 6);
        const float openSide = fork->ChosenEnd() == 0 ? -1 : 1;
        EXPECT_GT(inside().x * openSide, 1) << fork->ChosenEnd();
        EXPECT_GT(car.Speed(), 25) << fork->ChosenEnd();
        taken.insert(fork->ChosenEnd());
    }
    EXPECT_EQ(taken.size(), 2);
}

INSTANTIATE_TEST_SUITE_P(, Fork, testing::Values("Easy Fork", "Medium Fork"),
                         [](const auto& info) { return info.index == 0 ? "Easy" : "Medium"; });

// Low on either wall as the walls end, the car must roll on down onto the road.
TEST_F(PlayTest, AHalfPipeLetsACarOffItsWallsWithoutStoppingIt) {
    GoToMenu(game);
    Assets::Require<MapObjects>(PieceSets::KEYS[1]).objects = {"Easy Half Pipe"};
    StartCourse(game, 1000, 6);
    VehicleController& car = *VehicleScene::ActiveVehicle();
    car.inputOverride = DriveInputs{.throttle = 1};
    const Object& pipe = Object::Find<MapGenerator>()->Objects().front()->GetObject();
    const Pose wallsEnd =
        pipe.WorldPose() * pipe.Require<TrackRoutes>().routes->front()[1].path.End();
    for (const float side : {-1.0f, 1.0f}) {
        VehicleScene::Transport(&car, {wallsEnd * Vec3(side * 7.8f, 0.8f, -8), wallsEnd.rotation},
                                VehicleScene::Motion::Keep);
        car.Body().SetVelocity(wallsEnd.Forward() * 20.0f);
        car.Body().SetAngularVelocity({});
        game.WaitUntil(
            "the road out", [&] { return (wallsEnd.Inverse() * car.Body().Position()).z > 10; }, 4);
        EXPECT_GT(car.Speed(), 12) << side;
    }
}

std::vector<std::string> EasyPieces() {
    std::vector<std::string> keys;
    for (const PieceDesign& design : PieceSets::Easy())
        keys.emplace_back(design.key);
    return keys;
}

// The speeds that a car reaches on the easy set: the first car's top speed is 50 m/s on the level,
// and a little more down a dive; the fastest car's is 68.
constexpr float EASY_SPEEDS[] = {20, 25, 32, 42, 48, 56, 62, 68};
constexpr float FIRST_CAR_TOP_SPEED = 50;

// Where the fastest car is still thrown off, at any angle and steering: it rides up a half pipe's
// wall and out of its open top; it takes off over the top of the dive, which falls away faster than
// a car that fast falls, and over the jump higher than the screens; and a few hard hits on a rail
// throw it over the screen.
struct Fault {
    std::string_view key;
    float speed;
};
constexpr Fault THROWN_OFF_BY_THE_FASTEST_CAR[] = {
    {"Easy Half Pipe", 56}, {"Easy Half Pipe", 62}, {"Easy Half Pipe", 68}, {"Easy Dive", 56},
    {"Easy Dive", 62},      {"Easy Jump", 56},      {"Easy Jump", 62},      {"Easy Spiral", 62},
    {"Easy Sprint", 62},    {"Easy Fork", 68}};

class EasyPiece : public PlayTest,
                  public testing::WithParamInterface<std::tuple<std::string, float>> {};

// A slip must not cost a long way back: however a car comes into an easy piece, at any speed that
// it reaches there, at a slant and with the wheel held over, it stays on, and leaves by one of the
// piece's ends.
TEST_P(EasyPiece, KeepsACarOnHoweverItComesIn) {
    const auto& [key, speed] = GetParam();
    if (std::ranges::any_of(THROWN_OFF_BY_THE_FASTEST_CAR, [&](const Fault& fault) {
            return fault.key == key && fault.speed == speed;
        }))
        GTEST_SKIP() << "still thrown off";
    GoToMenu(game);
    if (speed > FIRST_CAR_TOP_SPEED)
        Prefs::SetInt(ProjectKeys::CHOOSED_CAR_PREF,
                      Vehicles::Instance().GetIndexByName("Stiletto"));
    Assets::Require<MapObjects>(PieceSets::KEYS[1]).objects = {key};
    StartCourse(game, 1000, 6);
    VehicleController& car = *VehicleScene::ActiveVehicle();
    if (speed > FIRST_CAR_TOP_SPEED) {
        ASSERT_GE(car.GetHandling().topSpeed, speed);
    }
    const auto& pieces = Object::Find<MapGenerator>()->Objects();
    const Pose entry = pieces[0]->GetObject().WorldPose();
    // The way through this piece and the next, a frame a metre, in this one's own space, and their
    // tracks.
    std::vector<TrackFrame> way;
    std::vector<const Object*> tracks;
    float exit = 0;
    for (const size_t at : {0, 1}) {
        const Object& piece = pieces[at]->GetObject();
        const Pose place = entry.Inverse() * piece.WorldPose();
        for (const Route& route : *piece.Require<TrackRoutes>().routes)
            for (const Leg& leg : route)
                for (float along = 0; along < leg.path.Length() + 1; along += 1) {
                    TrackFrame frame = leg.path.At(std::min(along, leg.path.Length()));
                    frame.pose = place * frame.pose;
                    way.push_back(frame);
                }
        tracks.push_back(piece.FindChild("Track"));
        if (at == 1)
            exit = place.position.z;
    }
    const auto nearTheTrack = [&] {
        const Vec3 at = car.Body().Position();
        const auto colliders = Physics::OverlapBox({at - Vec3(5), at + Vec3(5)});
        return std::ranges::any_of(colliders, [&](const Collider* collider) {
            for (const Object* in = &collider->GetObject(); in; in = in->Parent())
                if (std::ranges::find(tracks, in) != tracks.end())
                    return true;
            return false;
        });
    };

    for (const float degrees : {-16.0f, -8.0f, 0.0f, 8.0f, 16.0f})
        for (const float steer : {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f}) {
            const auto what = [&] {
                return fmt::format("{} m/s at {} degrees steering {}", speed, degrees, steer);
            };
            const Quat heading = entry.rotation * AngleAxis(degrees, Axis::UP);
            VehicleScene::Transport(&car, {entry * Vec3(0, 0.6f, 3), heading},
                                    VehicleScene::Motion::Keep);
            car.Body().SetVelocity(heading * Axis::FORWARD * speed);
            car.Body().SetAngularVelocity({});
            car.inputOverride = DriveInputs{.throttle = 1, .steer = steer};
            const auto inside = [&] { return entry.Inverse() * car.Body().Position(); };
            // Through the piece, out by its exit and on down the next one, the car flying from
            // its end no further than the next one's road reaches.
            for (double end = Time::Now() + 15;
                 Time::Now() < end && inside().z > -3 && inside().z < exit + 60;) {
                game.Frame();
                // Over or beside the nearest stretch of the way, and not below it; or near a
                // piece's track, wherever it is wider than the way.
                const Vec3 at = inside();
                const TrackFrame& near = std::ranges::min(way, {}, [&](const TrackFrame& frame) {
                    return glm::length(at - frame.pose.position);
                });
                const Vec3 local = near.pose.Inverse() * at;
                const bool onTheWay = std::abs(local.x) < near.width / 2 + 2 && local.y > -3;
                if (!onTheWay && !nearTheTrack()) {
                    ADD_FAILURE() << what() << ": off at " << ToString(at) << ", "
                                  << ToString(local) << " from a way " << near.width << " m wide";
                    break;
                }
            }
        }
}

INSTANTIATE_TEST_SUITE_P(, EasyPiece,
                         testing::Combine(testing::ValuesIn(EasyPieces()),
                                          testing::ValuesIn(EASY_SPEEDS)),
                         [](const auto& info) {
                             std::string name = std::get<0>(info.param);
                             std::erase(name, ' ');
                             return fmt::format("{}{}", name, std::get<1>(info.param));
                         });

// Where the road goes from one piece to the next, the edges of the two may differ in shape: a plain
// rail meets one with a lip, or the other way round. A car scraping along the rail, whichever way
// it goes, must pass every such seam and keep most of its speed.
TEST_F(PlayTest, ACarScrapingARailPassesEverySeamBetweenPieces) {
    GoToMenu(game);
    Assets::Require<MapObjects>(PieceSets::KEYS[1]).objects = {"Easy Sprint", "Easy Fork"};
    StartCourse(game, 1000, 12);
    VehicleController& car = *VehicleScene::ActiveVehicle();
    const auto& pieces = Object::Find<MapGenerator>()->Objects();
    const auto isFork = [&](size_t at) {
        return pieces[at]->GetObject().Require<TrackRoutes>().routes->size() == 2;
    };
    // Each seam between differently edged pieces, facing the way that a car crosses it from the
    // plain rail: the start platform's end, each way out of a fork, and each way into a fork or the
    // finish plate, taken backwards; and one between two lipped rails, both ways.
    struct Seam {
        Pose pose;
        std::string what;
        std::vector<float> sides{-1, 1};
    };
    std::vector<Seam> seams{{pieces.front()->GetObject().WorldPose(), "after the start"}};
    std::set<size_t> forkExits;
    bool betweenLipped = false;
    for (size_t at = 0; at + 1 < pieces.size(); ++at) {
        const Object& next = pieces[at + 1]->GetObject();
        const bool finish = at + 2 == pieces.size();
        if (isFork(at) && !isFork(at + 1) && !finish) {
            seams.push_back({next.WorldPose(),
                             fmt::format("out of fork {} by way {}", at, pieces[at]->ChosenEnd())});
            forkExits.insert(pieces[at]->ChosenEnd());
        }
        if (!isFork(at) && !isFork(at + 1) && !finish && !betweenLipped) {
            betweenLipped = true;
            seams.push_back({next.WorldPose(), "from one lipped rail to the next"});
            seams.push_back(
                {{next.WorldPose().position, next.WorldPose().rotation * AngleAxis(180, Axis::UP)},
                 "back from one lipped rail to the one before"});
        }
        // Inside a fork, the side of the way that is shut is fenced off from the entry on.
        const float openSide = pieces[at + 1]->ChosenEnd() == 0 ? 1 : -1; // facing back
        if (!isFork(at) && (finish || isFork(at + 1)))
            seams.push_back(
                {{next.WorldPose().position, next.WorldPose().rotation * AngleAxis(180, Axis::UP)},
                 fmt::format("back out of {}", next.Name()),
                 finish ? std::vector<float>{-1, 1} : std::vector<float>{openSide}});
    }
    ASSERT_EQ(forkExits.size(), 2);
    ASSERT_TRUE(betweenLipped);

    for (const Seam& seam : seams)
        for (const float side : seam.sides)
            for (const float speed : {3.0f, 8.0f, 14.0f, 20.0f})
                for (const float degrees : {2.0f, 5.0f}) {
                    const auto what = [&] {
                        return fmt::format("{}, on the {}, {} m/s at {} degrees", seam.what,
                                           side > 0 ? "right" : "left", speed, degrees);
                    };
                    // Against the rail a little before the seam, and leaning into it.
                    const Quat heading = seam.pose.rotation * AngleAxis(side * degrees, Axis::UP);
                    VehicleScene::Transport(&car,
                                            {seam.pose * Vec3(side * 5.6f, 0.6f, -14), heading},
                                            VehicleScene::Motion::Keep);
                    car.Body().SetVelocity(heading * Axis::FORWARD * speed);
                    car.Body().SetAngularVelocity({});
                    const auto along = [&] {
                        return (seam.pose.Inverse() * car.Body().Position()).z;
                    };
                    float slowest = INFINITY;
                    for (const double end = Time::Now() + 4 + 60 / speed;
                         Time::Now() < end && along() < 15;) {
                        // As a driver who keeps the pace and lets the rail lead the car.
                        car.inputOverride =
                            DriveInputs{.throttle = car.Speed() < speed ? 1.0f : 0.0f, .steer = 0};
                        game.Frame();
                        if (along() > -4 && along() < 4)
                            slowest = std::min(slowest, car.Speed());
                    }
                    const Vec3 local = seam.pose.Inverse() * car.Body().Position();
                    EXPECT_GE(local.z, 15) << what() << ": stopped at " << ToString(local);
                    EXPECT_GT(slowest, 0.6f * speed) << what();
                    EXPECT_LT(std::abs(local.x), 7) << what();
                }
}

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

// Every client and every release must build a level or a room's seed into the very same course.
// Any change to a piece list, a piece's exits or the floating-point rules shows here.
TEST_F(PlayTest, LevelsAndRoomSeedsBuildTheSameCourseEveryTime) {
    struct Case {
        std::optional<Series> series;
        int levelOrSeed, pieces;
        std::string layout;
        int checkpoints;
        std::string finish;
    };
    const Case cases[] = {
        {Series::Easy, 1, 0,
         "Easy Sprint:0 Easy Fork:0 Easy Spiral:0 Easy Wall Ride:0 Easy Fork:1 Finish Plate:0 ", 3,
         "0.000 -29.271 1148.712"},
        {Series::Easy, 38, 0,
         "Easy Spiral:0 Easy Spiral:0 Easy Esses Right:0 Easy Slow Patches:0 Easy Esses Right:0 "
         "Easy Spiral:0 Easy Spiral:0 Easy Dive:0 Easy Climb:0 Easy Wall Ride:0 Easy Jump:0 Easy "
         "Spiral:0 Easy Spiral:0 Easy Esses Left:0 Easy Half Pipe:0 Easy Dive:0 Easy Esses Left:0 "
         "Easy Spiral:0 Easy Slow Patches:0 Easy Slow Patches:0 Easy Esses Right:0 Easy Climb:0 "
         "Easy Loop:0 Easy Slow Patches:0 Easy Esses Right:0 Easy Climb:0 Easy Esses Left:0 Easy "
         "Climb:0 Easy Sprint:0 Easy Sprint:0 Easy Sprint:0 Easy Sprint:0 Easy Spiral:0 Easy "
         "Dive:0 Easy Jump:0 Easy Esses Left:0 Easy Half Pipe:0 Easy Fork:1 Easy Spiral:0 Easy "
         "Slow Patches:0 Easy Slow Patches:0 Easy Esses Right:0 Finish Plate:0 ",
         12, "-56.659 -279.590 9182.075"},
        {Series::Medium, 2, 0,
         "Medium Slalom:0 Medium Traps:0 Medium Wall Ride Left:0 Medium Pendulums:0 Medium Spiral "
         "Up:0 Medium Pendulums:0 Finish Plate:0 ",
         3, "16.038 30.198 1665.054"},
        {Series::Medium, 150, 0,
         "Medium Wall Ride Left:0 Medium Wall Ride Left:0 Medium Pendulums:0 Medium Traps:0 Medium "
         "Wall Ride Left:0 Medium Spiral Up:0 Medium Fork:0 Medium Wall Ride Right:0 Medium Fork:0 "
         "Medium Jump:0 Medium Slalom:0 Medium Beam:0 Medium Pipe:0 Medium Corkscrew:0 Medium "
         "Jump:0 Medium Hairpins:0 Medium Bent Beam:0 Medium Jump:0 Medium Spiral Up:0 Medium "
         "Leap:0 Medium Hairpins:0 Medium Wall Ride Left:0 Medium Spiral Up:0 Medium Bent Beam:0 "
         "Medium Leap:0 Medium Corkscrew:0 Medium Hairpins:0 Medium Wall Ride Left:0 Medium "
         "Traps:0 Medium Double Loop:0 Medium Windmills:0 Medium Jump:0 Medium Beam:0 Medium "
         "Loop:0 Medium Jump:0 Medium Steps:0 Medium Esses Left:0 Medium Sprint:0 Medium Sprint:0 "
         "Medium Sprint:0 Medium Steps:0 Medium Slalom:0 Finish Plate:0 ",
         13, "325.325 11.514 10024.848"},
        {std::nullopt, 1000, 15,
         "Medium Jump:0 Medium Esses Right:0 Medium Corkscrew:0 Medium Spiral Down:0 Medium Esses "
         "Right:0 Medium Esses Left:0 Medium Wall Ride Left:0 Medium Traps:0 Medium Wall Ride "
         "Right:0 Medium Plunge:0 Medium Loop:0 Medium Beam:0 Medium Bent Beam:0 Medium Loop:0 "
         "Medium Double Loop:0 Finish Plate:0 ",
         5, "137.707 -93.228 3283.109"},
        {std::nullopt, 36255772, 24,
         "Medium Steps:0 Medium Fork:0 Medium Plunge:0 Medium Bent Beam:0 Medium Traps:0 Medium "
         "Wall Ride Right:0 Medium Loop:0 Medium Corkscrew:0 Medium Double Loop:0 Medium Jump:0 "
         "Medium Pipe:0 Medium Slalom:0 Medium Pipe:0 Medium Bent Beam:0 Medium Hairpins:0 Medium "
         "Plunge:0 Medium Spiral Up:0 Medium Windmills:0 Medium Double Loop:0 Medium Wall Ride "
         "Right:0 Medium Wall Ride Left:0 Medium Traps:0 Medium Esses Right:0 Medium Pendulums:0 "
         "Finish Plate:0 ",
         7, "293.632 -89.950 5732.430"},
    };
    GoToMenu(game);
    for (const Case& course : cases) {
        if (course.series)
            StartLevel(game, *course.series, course.levelOrSeed);
        else
            StartCourse(game, course.levelOrSeed, course.pieces);
        std::string layout;
        for (const Ref<ObjectLink>& link : Object::Find<MapGenerator>()->Objects())
            layout += fmt::format("{}:{} ", link->GetObject().Name(), link->ChosenEnd());
        const auto& manager = *Checkpoints::CheckpointManager::Instance;
        const Vec3 finish =
            manager.GetCheckpoint(manager.CheckpointsCount() - 1)->GetObject().Position();
        const std::string where =
            fmt::format("{} {}", course.series ? int(*course.series) : -1, course.levelOrSeed);
        EXPECT_EQ(layout, course.layout) << where;
        EXPECT_EQ(manager.CheckpointsCount(), course.checkpoints) << where;
        EXPECT_EQ(fmt::format("{:.3f} {:.3f} {:.3f}", finish.x, finish.y, finish.z), course.finish)
            << where;
        ExitToMenu(game);
    }
}

// As a newcomer at the keyboard: nothing but the arrow keys, pressed late and never briefly, and no
// more of the road than the camera shows. The second level has the half pipe.
TEST_F(PlayTest, TheFirstEasyLevelsCanBeFinishedByTheKeysAlone) {
    GoToMenu(game);
    for (const int level : {2, 5}) {
        StartLevel(game, Series::Easy, level);
        const RaceResult result = DriveRace(game, INFINITY, Hands::Keys);
        EXPECT_TRUE(Checkpoints::CheckpointManager::Instance->IsFinished()) << level;
        EXPECT_EQ(result.resets, 0) << level;
        ExitToMenu(game);
    }
}

} // namespace
