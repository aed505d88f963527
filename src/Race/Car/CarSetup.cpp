/*
 * Gives the scene a chase camera if it has none, then registers the car, unless a vehicle is
 * already active.
 */
#include "Race/Car/CarSetup.h"

#include "Engine/Multiplayer/NetView.h"
#include "Vehicle/Cameras/ChaseCamera.h"
#include "Vehicle/VehicleScene.h"

void CarSetup::Initialize() {
    if (!GetObject().Require<NetView>().IsOwner() || VehicleScene::ActiveVehicle())
        return;
    if (!VehicleScene::ActiveCamera())
        VehicleScene::SetActiveCamera(ChaseCamera::Instance.Get());
    VehicleScene::Register(_controller);
}
