/*
 * Takes a checkpoint when the local player's car enters its trigger, then may swap that car for
 * another or move it to the next checkpoint. The trigger reports to CheckpointManager first and
 * acts by type afterwards. Teleport also takes the checkpoint it leads to and, if that one
 * transforms, makes the swap at the arrival pose. Both ways to a new car end in SpawnCar. Apart
 * from this, Visualize keeps a preview car on a transformation checkpoint and renews it when the
 * element changes.
 */
#include "Race/Checkpoints/Checkpoint.h"

#include "App/Vehicles.h"
#include "Core/Random.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Multiplayer/NetView.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Rigidbody.h"
#include "Map/Editor/ConstructorTestManager.h"
#include "Race/Car/LoadModel.h"
#include "Race/Checkpoints/CheckpointAnimation.h"
#include "Race/Checkpoints/CheckpointManager.h"
#include "Race/Respawn/RespawnCollision.h"
#include "Race/Respawn/Respawner.h"
#include "Race/Respawn/SpawnManager.h"
#include "Vehicle/VehicleController.h"
#include "Vehicle/VehicleHooks.h"
#include "Vehicle/VehicleScene.h"

using MapConstructor::ConstructorOnly;

namespace Checkpoints {
namespace {

// The local player's car, if that is what the collider belongs to.
VehicleController* PlayerCarOf(const Collider& collider) {
    VehicleController* car = VehicleScene::ActiveVehicle();
    // Compares the body's object and not the collider's, so any collider attached to the car's
    // body counts.
    if (!car || !collider.Body() || &collider.Body()->GetObject() != &car->GetObject())
        return nullptr;
    const NetView* view = car->GetObject().Get<NetView>();
    return view && view->IsOwner() ? car : nullptr;
}

} // namespace

void Checkpoint::OnCreate() {
    _element = GetObject().Get<MapConstructor::Elements::CheckpointElement>();
    if (_element)
        _element->OnChanged.Subscribe(*this, &Checkpoint::Visualize);
    Visualize();
}

void Checkpoint::OnFirstFrame() {
    // One that is upright is left exactly as it is, or its stored angles would drift.
    if (const Quat rotation = GetObject().Rotation(); rotation.x != 0 || rotation.z != 0)
        GetObject().SetRotation(YawOnly(rotation));
    // Add may already have been called, and the checkpoint must not be listed twice.
    if (_added)
        return;
    if (const auto& tester = ConstructorTester::ConstructorTestManager::Instance) {
        tester->OnEnable.Subscribe(*this, &Checkpoint::DisableVisualization);
        tester->OnDisable.Subscribe(*this, &Checkpoint::Visualize);
    }
    Add();
}

void Checkpoint::OnDestroy() {
    if (CheckpointManager::Instance)
        CheckpointManager::Instance->RemoveCheckpoint(*this);
}

// Without a manager the flag stays false, so a later call can still add the checkpoint.
void Checkpoint::Add() {
    if (!CheckpointManager::Instance)
        return;
    _added = true;
    CheckpointManager::Instance->AddCheckpoint(*this);
}

bool Checkpoint::IsLast() const {
    // Indices start at 0: of five checkpoints, the last has index 4.
    return CheckpointManager::Instance &&
           CheckpointManager::Instance->CheckpointsCount() == _index + 1;
}

void Checkpoint::Visualize() {
    if (auto* animation = GetObject().Get<CheckpointAnimation>())
        animation->UpdateType();
    // The old preview goes first, so repeated calls do not pile up cars, and a checkpoint that
    // changed its type is left with none.
    DisableVisualization();
    // A random transformation has no preview, as its car is picked only when the swap happens.
    if (!ConstructorOnly::IsInGameplay() || RandomCar() || Type() != CheckpointType::Transformation)
        return;
    if (const std::optional<std::string> model = Vehicles::Instance().GetFakeByName(CarName()))
        _visualizedCar = Assets::Instantiate(*model, PoseAbove(GetObject()), &GetObject());
}

void Checkpoint::DisableVisualization() {
    // The reference is emptied before the car is destroyed, so a second call finds nothing to do.
    if (const Ref<Object> car = std::exchange(_visualizedCar, {}))
        car->Destroy();
}

void Checkpoint::OnTriggerEntered(Collider& other) {
    const VehicleController* car = PlayerCarOf(other);
    const auto& manager = CheckpointManager::Instance;
    if (!car || !manager || !manager->Initialized())
        return;
    manager->TakeCheckpoint(*this);
    if (auto* animation = GetObject().Get<CheckpointAnimation>())
        animation->OnTake();
    // The last checkpoint is taken but neither swaps nor moves the car, except in the constructor.
    if (IsLast() && !ConstructorOnly::IsInConstructor())
        return;
    if (Type() == CheckpointType::Transformation)
        Transformation(car->GetObject().WorldPose());
    else if (Type() == CheckpointType::Teleport)
        Teleport();
}

void Checkpoint::Teleport() const {
    Checkpoint* target = CheckpointManager::Instance->GetCheckpoint(_index + 1);
    if (!target)
        return;
    // Taken before the car is moved, and even if the car then stays: a teleport leading to the
    // last checkpoint counts it and returns below.
    CheckpointManager::Instance->TakeCheckpoint(*target);
    VehicleController* car = VehicleScene::ActiveVehicle();
    if (target->IsLast() || !car)
        return;

    const Pose pose = PoseAbove(target->GetObject());
    // The car keeps its motion, and a swap that follows reads its velocity from there.
    VehicleScene::Transport(car, pose, VehicleScene::Motion::Keep);
    // The swap is made here by hand at the arrival pose. If it fails or none is due, the result is
    // null and the car that was moved is the one told of the respawn. A target that is itself a
    // teleport is not followed from here.
    Object* swapped =
        target->Type() == CheckpointType::Transformation ? target->Transformation(pose) : nullptr;
    (swapped ? *swapped : car->GetObject()).Require<RespawnCollision>().Respawned();
}

Object* Checkpoint::Transformation(const Pose& pose) const {
    const Vehicles& catalogue = Vehicles::Instance();
    const int index = RandomCar() ? Random::Range(0, int(catalogue.vehicles.size()))
                                  : catalogue.GetIndexByName(CarName());
    // Checked before the cast below, which would turn -1 into a huge index. The player then keeps
    // the present car.
    if (index < 0)
        return nullptr;
    if (SpawnManager::Instance)
        SpawnManager::Instance->SetLastCarIndex(index);
    return SpawnCar(catalogue.vehicles[size_t(index)], pose);
}

Object* Checkpoint::SpawnCar(const std::string& key, const Pose& pose) {
    // The new car first: should that fail, the player still has the old one.
    Object* car = Network::Instantiate(key, pose.position, pose.rotation);
    if (!car)
        return nullptr;
    // Speed and spin pass to the new car before the old one is switched off, so the player drives
    // on without a jolt.
    if (VehicleController* old = VehicleScene::ActiveVehicle()) {
        auto& body = car->Require<Rigidbody>();
        body.SetVelocity(old->Body().Velocity());
        body.SetAngularVelocity(old->Body().AngularVelocity());
        // It lasts until the end of the frame, and must not be run into before then.
        old->GetObject().SetActive(false);
        Network::Destroy(old->GetObject());
    }
    // The old car is gone this frame: a body that came a frame later would be seen to be missing.
    if (auto* model = car->Get<LoadModel>())
        model->LoadNow();
    // CarSetup registers a car only while no vehicle is active, so the old one is put away before
    // this.
    InitializeVehicle(car->Require<VehicleController>());
    return car;
}

} // namespace Checkpoints
