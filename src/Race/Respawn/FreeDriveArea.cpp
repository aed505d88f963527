/*
 * Sets up the play area on the first frame, then moves its own object to a place near the car at
 * each respawn. Respawner raises its event before it works out the pose, so the move already
 * counts for that same respawn.
 */
#include "Race/Respawn/FreeDriveArea.h"

#include "Race/Course/StaticBatchingManager.h"
#include "Race/Respawn/OutsideMap.h"
#include "Race/Respawn/Respawner.h"
#include "Vehicle/VehicleController.h"
#include "Vehicle/VehicleScene.h"

namespace Checkpoints {

void FreeDriveArea::OnFirstFrame() {
    StaticBatching::StaticBatchingManager::CombineMap();
    OutsideMapManager::Instance->UpdateBounds();
    Respawner::Instance->OnRespawn.Subscribe(*this, &FreeDriveArea::MoveNearCar);
}

void FreeDriveArea::MoveNearCar() {
    const VehicleController* car = VehicleScene::ActiveVehicle();
    if (!car || _safePlaces.empty())
        return;
    const Pose& pose = car->GetObject().WorldPose();
    const auto nearest =
        std::min_element(_safePlaces.begin(), _safePlaces.end(), [&](Vec3 a, Vec3 b) {
            return SqrLength(a - pose.position) < SqrLength(b - pose.position);
        });
    // Rounds to a quarter turn: a heading of 130 gives 90, and 140 gives 180.
    const float heading = std::round(ToEuler(pose.rotation).y / 90) * 90;
    GetObject().SetWorldPose({*nearest, AngleAxis(heading, Axis::UP)});
}

} // namespace Checkpoints
