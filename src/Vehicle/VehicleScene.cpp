/*
 * Keeps the scene's cars, the player's car and its camera in file-wide state. Controllers enter
 * the list through Enlist as they are created, and Register picks the player's one. Readers skip
 * doomed cars, whose entries stay until the next Enlist erases them.
 */
#include "Vehicle/VehicleScene.h"

#include "Vehicle/Cameras/ChaseCamera.h"
#include "Vehicle/VehicleController.h"
#include "Vehicle/VehicleHooks.h"

namespace VehicleScene {
namespace {

std::vector<Ref<VehicleController>> vehicles;
Ref<VehicleController> activeVehicle;
Ref<ChaseCamera> activeCamera;

bool IsGone(const Ref<VehicleController>& vehicle) {
    return !vehicle || vehicle->GetObject().IsDoomed();
}

} // namespace

VehicleController* ActiveVehicle() {
    return IsGone(activeVehicle) ? nullptr : activeVehicle.Get();
}

void Register(VehicleController& controller) {
    // Control is taken before it is given, so registering the current car again leaves it in
    // control and raises no event.
    if (activeVehicle)
        activeVehicle->canControl = false;
    controller.canControl = true;
    if (std::exchange(activeVehicle, controller).Get() != &controller)
        OnVehicleChanged.Raise();
}

std::vector<VehicleController*> Vehicles() {
    std::vector<VehicleController*> present;
    for (const auto& vehicle : vehicles)
        if (!IsGone(vehicle))
            present.push_back(vehicle.Get());
    return present;
}

ChaseCamera* ActiveCamera() {
    return activeCamera.Get();
}

void SetActiveCamera(ChaseCamera* camera) {
    activeCamera = camera;
}

void Transport(VehicleController* controller, const Pose& pose, Motion motion) {
    if (!controller)
        return;
    Rigidbody& body = controller->Body();
    const Quat before = body.Rotation();
    body.Teleport(pose);
    // World-space turn from the old attitude to the new. Applied to a velocity of 20 m/s along the
    // old nose, it gives 20 m/s along the new one.
    const Quat turn = body.Rotation() * glm::conjugate(before);
    body.SetVelocity(turn * body.Velocity());
    body.SetAngularVelocity(turn * body.AngularVelocity());
    if (motion == Motion::Reset)
        controller->ResetMotion();
    if (controller == ActiveVehicle() && ChaseCamera::Instance)
        ChaseCamera::Instance->Snap();
    if (auto* listener = controller->GetObject().Get<TransportListener>())
        listener->OnTransported();
}

void Enlist(VehicleController& controller) {
    std::erase_if(vehicles, IsGone);
    vehicles.emplace_back(controller);
}

} // namespace VehicleScene
