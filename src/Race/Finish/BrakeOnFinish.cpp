#include "Race/Finish/BrakeOnFinish.h"

#include "Vehicle/VehicleController.h"
#include "Vehicle/VehicleScene.h"

void BrakeOnFinish::OnPhysicsStep() {
    // Below this the brake pedal would put the car into reverse.
    constexpr float WALKING_PACE = 3;
    if (VehicleController* car = VehicleScene::ActiveVehicle())
        car->inputOverride =
            car->Speed() > WALKING_PACE ? DriveInputs{.brake = 1} : DriveInputs{.handbrake = 1};
}
