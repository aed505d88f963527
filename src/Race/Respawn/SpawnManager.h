// Sees to it that the local player has exactly one car in the race.
#pragma once

#include "Engine/Scene/Service.h"

class VehicleController;

namespace Checkpoints {

class SpawnManager : public SceneService<SpawnManager> {
public:
    explicit SpawnManager(std::vector<Ref<Object>> spawnPoints)
        : spawnPoints(std::move(spawnPoints)) {}

    // Waits for the course, then adopts the player's car or creates one.
    void Spawn() { Restart(_spawnRoutine, SpawnRoutine()); }
    // Of the cars that this client owns, takes the newest and destroys the rest.
    static void FindMyCar();
    static void CheckRedundantCars();

    // The catalogue index of the car to create: the chosen one, until a checkpoint gives another.
    int LastCarIndex() const;
    void SetLastCarIndex(int index) { _lastCarIndex = index; }

    // The starting grid. Players take its places by actor number, and wrap round.
    std::vector<Ref<Object>> spawnPoints;
    // Off where there is none.
    bool waitsForCourse = true;

private:
    void OnInstalled() override;
    void OnFirstFrame() override;
    void OnFrame() override;

    Routine SpawnRoutine();
    void KeepKindOf(const VehicleController& car);
    void CreateCar() const;
    Pose SpawnPose() const;

    RoutineId _spawnRoutine{};
    bool _spawned = false;
    int _lastCarIndex = -1;
    double _lastTimeSeenCar = 0;
    float _redundantCheckTimer = 0;
};

} // namespace Checkpoints
