/*
 * Respawns in a fixed order: raise the event, work out the pose, then move, ghost and repair the
 * active car. The event has to come first, since a listener such as FreeDriveArea may move the
 * object that the pose is taken from.
 */
#include "Race/Respawn/Respawner.h"

#include "Race/Checkpoints/CheckpointManager.h"
#include "Race/Damage/VehicleDamage.h"
#include "Race/Respawn/RespawnCollision.h"
#include "Vehicle/VehicleController.h"
#include "Vehicle/VehicleScene.h"

namespace Checkpoints {
namespace {

constexpr Vec3 DROP{0, 1.5f, 0};
constexpr Vec3 LAST_RESORT{0, 1.5f, 7};

Pose RespawnPose() {
    const auto& manager = CheckpointManager::Instance;
    if (const Object* checkpoint = manager ? manager->GetActiveCheckpoint() : nullptr)
        return PoseAbove(*checkpoint);
    Log::Warning("Scene doesn't have checkpoint, respawning in {}", ToString(LAST_RESORT));
    return {LAST_RESORT};
}

} // namespace

Pose PoseAbove(const Object& checkpoint) {
    return {checkpoint.Position() + DROP, YawOnly(checkpoint.Rotation())};
}

void Respawner::RespawnPlayer() {
    // Raised even when there is no active car, so listeners must not count on one.
    if (Instance)
        Instance->OnRespawn.Raise();
    const Pose pose = RespawnPose();
    VehicleController* car = VehicleScene::ActiveVehicle();
    if (!car)
        return;
    VehicleScene::Transport(car, pose, VehicleScene::Motion::Reset);
    car->GetObject().Require<RespawnCollision>().Respawned();
    // Damage is optional on a car, whereas RespawnCollision is required.
    if (auto* damage = car->GetObject().Get<CarDamage::VehicleDamage>())
        damage->Repair();
}

} // namespace Checkpoints
