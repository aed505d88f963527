/*
 * Finds optional components by type, on the car's own object or an object's direct parent, and
 * does nothing where there is none.
 */
#include "Vehicle/VehicleHooks.h"

#include "Engine/Scene/Object.h"
#include "Vehicle/VehicleController.h"

void InitializeVehicle(VehicleController& controller) {
    if (auto* initializer = controller.GetObject().Get<VehicleInitializer>())
        initializer->Initialize();
}

void DetailGroups::AddObject(int index, Object& object) {
    if (auto* groups = object.Parent() ? object.Parent()->Get<DetailGroups>() : nullptr)
        groups->AddToLod(index, object);
}
