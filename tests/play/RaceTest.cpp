/*
 * Races on generated courses and checks what checkpoints, respawns, levels and spawning do to the
 * car, the progress and the money. The tests put the car where it is needed instead of driving
 * there, and then let the game run for a short, measured time. Courses follow from a seed and a
 * count, here mostly 1000 and a small number, and special gates are put in by replacing the gate's
 * template before the course is built.
 */
#include "App/Currency.h"
#include "App/Vehicles.h"
#include "Content/Track/Gate.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Multiplayer/NetView.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Render/MeshRenderer.h"
#include "Platform/Prefs.h"
#include "PlayTest.h"
#include "Race/Checkpoints/Checkpoint.h"
#include "Race/Checkpoints/CheckpointManager.h"
#include "Race/Course/MapGenerator.h"
#include "Race/Places/RaceTimer.h"
#include "Race/Respawn/OutsideMap.h"
#include "Race/Respawn/RespawnCollision.h"
#include "Race/Respawn/SpawnManager.h"
#include "Support/Near.h"
#include "Vehicle/VehicleController.h"
#include "Vehicle/VehicleScene.h"

using namespace Checkpoints;

namespace {

class Race : public PlayTest {
protected:
    Race() { GoToMenu(game); }

    static VehicleController& Car() { return *VehicleScene::ActiveVehicle(); }
    static CheckpointManager& Progress() { return *CheckpointManager::Instance; }
    static Vec3 GateAt(int index) {
        return Progress().GetCheckpoint(index)->GetObject().Position();
    }
    static int Resets() { return RaceTimer::ResetsCounter::Instance->Count(); }

    // Every part of the car must look as it behaves.
    static bool IsGhost() {
        // The state of RespawnCollision is what the rest is measured against: the body must
        // exclude the full collider's layer exactly when it is set, and each target's material
        // must carry the keyword. A mismatch fails the test, but the state is returned all the
        // same.
        const bool ghost = Car().GetObject().Require<RespawnCollision>().GetState();
        EXPECT_EQ(Car().Body().ExcludedLayers().Has(Layer::CarFullCollider), ghost);
        for (const auto* target : Car().GetObject().GetAllInChildren<RespawnCollisionTarget>())
            EXPECT_EQ(
                target->GetObject().Require<MeshRenderer>().material->keywords.Has("_RESPAWNED"),
                ghost);
        return ghost;
    }

    // Without a velocity the car loses whatever speed it had before the move.
    void PutCar(Vec3 position, Vec3 velocity = {}) {
        Car().Body().Teleport({position});
        Car().Body().SetVelocity(velocity);
    }

    // A course whose generated checkpoints are of these kinds, from index 1 on.
    void StartWithGates(std::vector<Checkpoint::Setup> kinds) {
        // Index 0 gets a plain checkpoint in front of the given kinds. {Teleport, Transformation}
        // thus ends up at the indices 1 and 2.
        kinds.insert(kinds.begin(), Checkpoint::Setup{});
        // Has to be registered before StartCourse, which builds the gates from it. The list is
        // captured by value because the template outlives this call.
        Assets::RegisterTemplate(Gate::KEY, [kinds](Object& gate) {
            // The number of checkpoints there so far is the index of the one being built. Those
            // past the end of the list are plain.
            const auto index = size_t(Progress().CheckpointsCount());
            gate.Add<BoxCollider>(Vec3(20, 20, 3)).SetTrigger();
            gate.Add<Checkpoint>(index < kinds.size() ? kinds[index] : Checkpoint::Setup{});
        });
        StartCourse(game, 1000, 20);
        game.Wait(6);
    }

    void DriveInto(int index) {
        // Starts 6 m before the gate at 20 m/s, so the car is at its centre after 0.3 s, well
        // within the limit of 1. The comparison is >= because a teleport may carry the progress
        // past this index before it is looked at.
        PutCar(GateAt(index) + Vec3(0, 0.1f, -6), {0, 0, 20});
        game.WaitUntil(
            "the checkpoint", [index] { return Progress().ActiveCheckpoint() >= index; }, 1);
    }
};

TEST_F(Race, ACarThatLeavesThePlayAreaComesBackAtItsLastCheckpointAsAGhost) {
    StartCourse(game, 1000, 8);
    // Outlasts the ghost state, which lasts about 5 s, as the end of this test shows.
    game.Wait(6);
    EXPECT_FALSE(IsGhost());
    DriveInto(1);

    const Bounds& course = OutsideMapManager::Instance->ExactBounds();
    // The car may be up to 20 m outside the bounds: 19 m leaves it alone for 2 s, 21 m brings it
    // back. At a height of 5000 it meets nothing while it falls, and the height itself does not
    // count as leaving.
    PutCar({course.max.x + 19, 5000, 0});
    game.Wait(2);
    EXPECT_EQ(Resets(), 0);
    PutCar({course.max.x + 21, 5000, 0});
    game.WaitUntil(
        "the respawn", [] { return Resets() == 1; }, 1.1);
    EXPECT_TRUE(Near(Car().Body().Position(), GateAt(1) + Vec3(0, 1.5f, 0), 0.05f));

    game.Wait(3);
    // The second respawn comes 3 s into the first ghost state. Being a ghost still after another
    // 4.8 s shows that the time starts anew, and 0.4 s later it is over.
    game.Tap("Respawn");
    game.Wait(4.8);
    EXPECT_TRUE(IsGhost());
    game.Wait(0.4);
    EXPECT_FALSE(IsGhost());
    EXPECT_EQ(Resets(), 2);
}

TEST_F(Race, TheSameCourseAnnouncedAgainKeepsTheProgressAndAnotherStartsOver) {
    StartCourse(game, 1000, 6);
    // Kept to tell by its address whether the gates were rebuilt. After the change of seed it may
    // point to a gate that is gone, so it is not used again.
    const Checkpoint* firstGate = Progress().GetCheckpoint(1);
    Progress().SetActiveCheckpoint(1);
    Network::SetRoomProperties({{"GenSeed", 1000}, {"prpCnt", 6}});
    game.Wait(0.5);
    EXPECT_EQ(Progress().ActiveCheckpoint(), 1);
    EXPECT_EQ(Progress().GetCheckpoint(1), firstGate);
    Network::SetRoomProperties({{"GenSeed", 1001}, {"prpCnt", 6}});
    game.Wait(0.5);
    EXPECT_EQ(Progress().ActiveCheckpoint(), 0);
    EXPECT_EQ(Object::Find<MapGenerator>()->seed, 1001);
}

TEST_F(Race, OnlyALevelAtTheEdgeOfTheProgressRaisesIt) {
    Prefs::SetInt("GenLvl", 2);
    // Each round builds on the progress left by the one before. Level 1 is behind the stored 2 and
    // changes nothing; level 2 raises it to 3; level 5 is past the 3, yet raises it by one, to 4.
    for (const auto& [level, progress] : {std::pair{1, 2}, {2, 3}, {5, 4}}) {
        const int before = Currency::Money();
        StartLevel(game, Series::Medium, level);
        DriveRace(game);
        EXPECT_EQ(Prefs::GetInt("GenLvl"), progress);
        // The room moves on to the level after the one driven, whatever the stored progress is.
        EXPECT_EQ(Network::RoomProperties().Get("GenLvl", 0), level + 1);
        // The levels 1, 2 and 5 pay 500, 600 and 900.
        EXPECT_EQ(Currency::Money() - before, (level + 4) * 100);
        EXPECT_EQ(Prefs::GetInt("LastMoneyCount"), (level + 4) * 100);
        ExitToMenu(game);
    }
    // The Easy series keeps its progress under a key of its own, which Medium levels must leave
    // alone.
    EXPECT_FALSE(Prefs::Has("GenLvlEasy"));
}

TEST_F(Race, ATeleportIntoATransformationMovesAndSwapsTheCarAtSpeed) {
    const Vehicles& cars = Vehicles::Instance();
    StartWithGates(
        {{CheckpointType::Teleport}, {CheckpointType::Transformation, cars.vehiclesNames[2]}});
    DriveInto(1);
    // Three frames of 20 ms, for the teleport at gate 1 to land the car in gate 2 and for the swap
    // there. At 20 m/s it drives some 1.2 m meanwhile, hence the 4 m allowed around the gate.
    game.Wait(0.06);

    EXPECT_EQ(Progress().ActiveCheckpoint(), 2);
    EXPECT_TRUE(Near(Car().Body().Position(), GateAt(2), 4));
    EXPECT_GT(Car().Body().Velocity().z, 17);
    // Names and vehicles are parallel lists: the gate asks for the name at index 2 and the car
    // must come from the vehicle at index 2.
    EXPECT_TRUE(Car().GetObject().Name().starts_with(cars.vehicles[2]));
    EXPECT_EQ(SpawnManager::Instance->LastCarIndex(), 2);
    EXPECT_EQ(VehicleScene::Vehicles().size(), 1u);
    EXPECT_TRUE(IsGhost());
}

TEST_F(Race, ATransformationIntoAnUnknownCarLeavesThePlayerInTheOldOne) {
    StartWithGates({{CheckpointType::Transformation, "No such car"}});
    // Remembers the very car, so that a new one of the same kind would not pass for it.
    const Ref<VehicleController> before = Car();
    DriveInto(1);
    game.Wait(0.1);
    EXPECT_EQ(VehicleScene::ActiveVehicle(), before.Get());
    EXPECT_EQ(SpawnManager::Instance->LastCarIndex(), 0);
}

TEST_F(Race, OfSeveralOwnCarsTheNewestIsKept) {
    StartCourse(game, 1000, 8);
    // A second car beside the one the course gave the player. Spawn must then drop the older one
    // and not add a third.
    Object* newest = Network::Instantiate(Vehicles::Instance().vehicles[1], {5, 1, -60});
    SpawnManager::Instance->Spawn();
    game.Wait(0.2);
    EXPECT_EQ(&Car().GetObject(), newest);
    EXPECT_EQ(VehicleScene::Vehicles().size(), 1u);
}

} // namespace
