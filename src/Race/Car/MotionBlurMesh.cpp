/*
 * Switches motion blur off on the renderers of the player's car and on for those of other cars.
 * Each mesh collects its renderers and joins the manager above it, which sets them on joining and
 * again whenever the active vehicle changes.
 */
#include "Race/Car/MotionBlurMesh.h"

#include "Vehicle/VehicleController.h"
#include "Vehicle/VehicleScene.h"

namespace CarMotionBlur {

void MotionBlurMesh::OnCreate() {
    // Inactive children are included, so a part that is shown later already has the right setting.
    for (MeshRenderer* renderer : GetObject().GetAllInChildren<MeshRenderer>(Inactive::Include))
        _meshRenderers.emplace_back(renderer);
    _manager = GetObject().GetInParents<MotionBlurMeshManager>();
    if (_manager)
        _manager->Add(*this);
}

void MotionBlurMesh::OnDestroy() {
    if (_manager)
        _manager->Remove(*this);
}

// Not on the first frame: a car is registered as the player's as soon as it exists.
void MotionBlurMeshManager::OnCreate() {
    VehicleScene::OnVehicleChanged.Subscribe(*this, [this] { SetState(IsMyCar()); });
}

void MotionBlurMeshManager::Add(MotionBlurMesh& mesh) {
    _meshesToAdd.emplace_back(mesh);
    // Set at once, because a mesh may join after the last vehicle change.
    SetMesh(mesh, IsMyCar());
}

void MotionBlurMeshManager::Remove(MotionBlurMesh& mesh) {
    std::erase(_meshesToAdd, Ref(mesh));
}

void MotionBlurMeshManager::SetState(bool forceDisable) {
    for (const auto& mesh : _meshesToAdd)
        if (mesh)
            SetMesh(*mesh, forceDisable);
}

bool MotionBlurMeshManager::IsMyCar() const {
    // With no active vehicle no car counts as the player's, so all of them blur.
    const VehicleController* car = VehicleScene::ActiveVehicle();
    return car && &car->GetObject() == &GetObject();
}

void MotionBlurMeshManager::SetMesh(const MotionBlurMesh& mesh, bool forceDisable) {
    for (const auto& renderer : mesh._meshRenderers)
        if (renderer)
            renderer->motionBlur = !forceDisable;
}

} // namespace CarMotionBlur
