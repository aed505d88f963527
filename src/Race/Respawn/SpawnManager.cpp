#include "Race/Respawn/SpawnManager.h"

#include "App/ProjectKeys.h"
#include "App/Vehicles.h"
#include "Engine/Multiplayer/NetView.h"
#include "Engine/Scene/Time.h"
#include "Race/Checkpoints/Checkpoint.h"
#include "Race/Checkpoints/CheckpointManager.h"
#include "Race/Respawn/RespawnCollision.h"
#include "Race/Respawn/Respawner.h"
#include "Race/Sync/CarNetworkSync.h"
#include "Race/Sync/Ferrow/FerrowCar.h"
#include "Vehicle/Cameras/ChaseCamera.h"
#include "Vehicle/VehicleController.h"
#include "Vehicle/VehicleHooks.h"
#include "Vehicle/VehicleScene.h"

namespace Checkpoints {
namespace {

constexpr double SECONDS_WITHOUT_A_CAR = 3;
constexpr float REDUNDANT_CHECK_INTERVAL = 2;
constexpr Vec3 GRID_DROP{0, 1, 0};

bool IsPlayingOnline() {
    return Network::InRoom() && !Network::IsOffline();
}

bool CourseStands() {
    return CheckpointManager::Instance && CheckpointManager::Instance->CourseStands();
}

// Whether the player had finished: it comes back to its finish once it has its car again.
bool RestoreProgressAfterRejoin(CheckpointManager& manager) {
    const Net::Player& player = Network::LocalPlayer();
    const int published = player.properties.Get(ProjectKeys::checkIndexKey, 0);
    if (!IsPlayingOnline() || !player.rejoined || manager.ActiveCheckpoint() >= published)
        return false;
    const int last = manager.CheckpointsCount() - 1;
    manager.SetActiveCheckpoint(std::min(published, last - 1));
    return published >= last;
}

// A car that the room kept for this player while it was away stands where the others last saw it,
// not where it was made.
void StandWhereLastSeen(VehicleController& car) {
    Object& object = car.GetObject();
    std::optional<Pose> pose;
    if (auto* sync = object.Get<CarNetworkSync>())
        pose = sync->TakeHeardPose();
    else if (auto* ferrow = object.Get<Ferrow::FerrowCar>())
        pose = ferrow->TakeHeardPose();
    if (pose)
        VehicleScene::Transport(&car, *pose, VehicleScene::Motion::Reset);
}

} // namespace

int SpawnManager::LastCarIndex() const {
    return _lastCarIndex != -1 ? _lastCarIndex : Vehicles::Instance().ChosenIndex();
}

void SpawnManager::OnInstalled() {
    _lastTimeSeenCar = Time::RealNow();
    Network::OnJoinedRoom.Subscribe(*this, [this] {
        if (!_spawned || Network::LocalPlayer().rejoined)
            Spawn();
    });
}

void SpawnManager::OnFirstFrame() {
    if (!_spawned && Network::InRoom())
        Spawn();
    CheckpointManager::OnFinishStatic.Subscribe(*this, [] {
        if (VehicleController* car = VehicleScene::ActiveVehicle(); car && IsPlayingOnline())
            if (auto* ghost = car->GetObject().Get<RespawnCollision>())
                ghost->StayGhost();
    });
}

void SpawnManager::OnFrame() {
    const double now = Time::RealNow();
    if (VehicleScene::ActiveVehicle()) {
        _lastTimeSeenCar = now;
    } else if (now - _lastTimeSeenCar > SECONDS_WITHOUT_A_CAR && IsPlayingOnline() &&
               !CheckpointManager::Instance->IsFinished()) {
        _lastTimeSeenCar = now;
        Spawn();
    }

    _redundantCheckTimer += Time::RealDelta();
    if (_redundantCheckTimer >= REDUNDANT_CHECK_INTERVAL) {
        _redundantCheckTimer = 0;
        CheckRedundantCars();
    }
}

Routine SpawnManager::SpawnRoutine() {
    if (waitsForCourse)
        co_await Wait::Until(CourseStands);
    co_await Wait::EndOfFrame();
    co_await Wait::PhysicsStep();
    co_await Wait::PhysicsStep();
    if (CheckpointManager::Instance->IsFinished())
        co_return;

    const bool finished = RestoreProgressAfterRejoin(*CheckpointManager::Instance);
    FindMyCar();
    if (const VehicleController* car = VehicleScene::ActiveVehicle()) {
        Log::Info("GOT ACTIVE VEHICLE");
        KeepKindOf(*car);
    } else {
        CreateCar();
    }
    _spawned = true;
    if (finished)
        CheckpointManager::Instance->ComeBackToFinish();
}

// A car kept for this player through a restart of the game may be one that a gate gave: should it
// be lost, the next one is of the same kind.
void SpawnManager::KeepKindOf(const VehicleController& car) {
    const NetView* view = car.GetObject().Get<NetView>();
    const auto& keys = Vehicles::Instance().vehicles;
    if (const auto found = view ? std::ranges::find(keys, view->TemplateKey()) : keys.end();
        found != keys.end() && int(found - keys.begin()) != LastCarIndex())
        _lastCarIndex = int(found - keys.begin());
}

void SpawnManager::CreateCar() const {
    const Pose pose = SpawnPose();
    const std::string& key = Vehicles::Instance().vehicles.at(size_t(LastCarIndex()));
    Log::Info("SPAWNED CAR");
    if (Object* car = Network::Instantiate(key, pose.position, pose.rotation)) {
        InitializeVehicle(car->Require<VehicleController>());
        car->Require<RespawnCollision>().Respawned();
    }
}

Pose SpawnManager::SpawnPose() const {
    const CheckpointManager& manager = *CheckpointManager::Instance;
    if (manager.ActiveCheckpoint() != 0 || spawnPoints.empty())
        return PoseAbove(*manager.GetActiveCheckpoint());

    const auto place = size_t(std::max(Network::LocalPlayer().actorNumber - 1, 0));
    const Object& point = *spawnPoints[place % spawnPoints.size()];
    const Quat rotation = point.Rotation();
    return {point.Position() + GRID_DROP, glm::normalize(Quat(rotation.w, 0, rotation.y, 0))};
}

void SpawnManager::FindMyCar() {
    std::vector<VehicleController*> cars = Object::FindAll<VehicleController>(Inactive::Include);
    Log::Info("Cars in the scene: {}", cars.size());
    const auto viewOf = [](const VehicleController* car) {
        return car->GetObject().Get<NetView>();
    };
    // Owned, not merely controlled: the master also controls the cars of players who are away.
    std::erase_if(cars, [&](const auto* car) { return !viewOf(car) || !viewOf(car)->IsOwner(); });
    Log::Info("Own cars: {}", cars.size());
    if (cars.empty())
        return;

    std::sort(cars.begin(), cars.end(),
              [&](const auto* a, const auto* b) { return viewOf(a)->Id() < viewOf(b)->Id(); });
    if (!VehicleScene::ActiveCamera())
        VehicleScene::SetActiveCamera(ChaseCamera::Instance.Get());
    VehicleScene::Register(*cars.back());
    StandWhereLastSeen(*cars.back());
    cars.pop_back();
    for (const VehicleController* surplus : cars)
        Network::Destroy(surplus->GetObject());
}

// Only this player's own spare cars. The master also controls the cars of those whose link has
// dropped: each stays, a ghost, for its owner to come back to until the room gives up on them.
void SpawnManager::CheckRedundantCars() {
    const VehicleController* own = VehicleScene::ActiveVehicle();
    if (!own)
        return;
    for (const VehicleController* car : VehicleScene::Vehicles())
        if (const NetView* view = car->GetObject().Get<NetView>();
            car != own && view && view->IsOwner())
            Network::Destroy(car->GetObject());
}

} // namespace Checkpoints
