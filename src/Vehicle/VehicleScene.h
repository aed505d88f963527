// The cars of the scene, and which of them is the player's.
#pragma once

#include "Core/Event.h"
#include "Core/Math.h"

class ChaseCamera;
class VehicleController;

namespace VehicleScene {

// After Register has made another car the player's.
inline Event<> OnVehicleChanged;

// Null when there is none, and from the moment it is told to be destroyed.
VehicleController* ActiveVehicle();
// Makes it the player's car and gives it the controls, which the one before loses.
void Register(VehicleController& controller);
// Every car that has woken and is not being destroyed, oldest first.
std::vector<VehicleController*> Vehicles();

// The camera that follows the player's car.
ChaseCamera* ActiveCamera();
void SetActiveCamera(ChaseCamera* camera);

enum class Motion {
    Keep,  // turned along with the car
    Reset, // see VehicleController::ResetMotion
};

// Puts the car there at once, and tells its TransportListener. Does nothing without a car.
void Transport(VehicleController* controller, const Pose& pose, Motion motion);
inline void Transport(const Pose& pose, Motion motion) {
    Transport(ActiveVehicle(), pose, motion);
}

// A new controller's own call.
void Enlist(VehicleController& controller);

} // namespace VehicleScene
