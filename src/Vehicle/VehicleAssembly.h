// Builds everything of a car but its looks.
#pragma once

#include "Vehicle/VehicleController.h"

// For a template: adds the body, its hull and its outer box, four wheels with their smoke and skid
// marks, sparks, sounds and the controller. Give the wheels a model with Customization::SetWheels.
VehicleController& AssembleVehicle(Object& car, const Handling& handling);
