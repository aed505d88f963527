/*
 * Climbs the parents to the closest VehicleController and returns the object that carries it.
 */
#include "Tuning/Tuners/CarFindComponent.h"

#include "Vehicle/VehicleController.h"

Object* CarFindComponent::FindCarRoot(const Object& object) {
    const auto* controller = object.GetInParents<VehicleController>();
    return controller ? &controller->GetObject() : nullptr;
}
