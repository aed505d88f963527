/*
 * Switches the free camera on and off: the drone and its canvas change together, and only then
 * does OnStateChanged tell the rest of the HUD.
 */
#include "Map/Drone/DroneManager.h"

#include "Vehicle/VehicleController.h"
#include "Vehicle/VehicleScene.h"

namespace Vantor::Drone {

void DroneManager::Enable(Vec3 startPosition) {
    // Placed first, because DroneModel spawns the networked model at the drone's position as soon
    // as it is enabled.
    Instance->drone->GetObject().SetPosition(startPosition);
    Instance->SetState(true);
}

void DroneManager::SetState(bool on) {
    drone->GetObject().SetActive(on);
    canvas->SetActive(on);
    OnStateChanged.Raise(on);
}

void DroneManager::SetFoV(float fov) {
    // Both are set, or MovementInput would ease the lens back to the old target.
    virtualCamera->fieldOfView = targetFov = fov;
}

void DroneManager::SetTilt(float value) {
    virtualCamera->GetObject().SetLocalRotation(AngleAxis(-value, Axis::FORWARD));
}

void DroneManagerState::Enable() {
    constexpr Vec3 ABOVE_THE_CAR{0, 4, 0};
    if (const VehicleController* car = VehicleScene::ActiveVehicle())
        DroneManager::Enable(car->GetObject().Position() + ABOVE_THE_CAR);
    else
        DroneManager::Enable(Camera::Main()->GetObject().Position());
}

void DroneCanvasState::OnEnabled() {
    DroneManager::Instance->OnStateChanged.Subscribe(*this, [this](bool on) {
        GetObject().Require<Ui::Group>().alpha = on == _isForDrone ? 1 : 0;
    });
}

void DroneCanvasState::OnDisabled() {
    // The manager may already be gone when the scene is torn down.
    if (DroneManager::Instance)
        DroneManager::Instance->OnStateChanged.Unsubscribe(*this);
}

} // namespace Vantor::Drone
