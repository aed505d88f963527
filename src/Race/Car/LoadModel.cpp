/*
 * Puts a model under the car, either at once or through a routine that can be called off and begun
 * again. The loading flag and the operation id tie the methods together: LoadNow and Release clear
 * both.
 */
#include "Race/Car/LoadModel.h"

#include "Engine/Assets/Assets.h"
#include "Vehicle/VehicleController.h"

void LoadModel::OnFirstFrame() {
    if (_currentInstance)
        return;
    if (_async)
        Restart(_operation, Load());
    else
        _currentInstance = Assets::Instantiate(_prefab, &GetObject());
}

// Hiding the car stops its routines, and would leave it without a body for good.
void LoadModel::OnEnabled() {
    if (_loading)
        Restart(_operation, Load());
}

Routine LoadModel::Load() {
    // Stays set if the routine is stopped halfway, which tells OnEnabled to start over.
    _loading = true;
    _currentInstance = co_await Assets::InstantiateLater(_prefab, GetObject());
    _loading = false;
}

void LoadModel::LoadNow() {
    if (_currentInstance)
        return;
    _loading = false;
    // Left running, the routine would add a second model later.
    Stop(_operation);
    _currentInstance = Assets::Instantiate(_prefab, &GetObject());
}

void LoadModel::Release() {
    _loading = false;
    Stop(_operation);
    if (_currentInstance)
        _currentInstance->Destroy();
}

void SteerPivot::OnFirstFrame() {
    if (auto* controller = GetObject().GetInParents<VehicleController>())
        controller->steeringWheel = GetObject();
}
