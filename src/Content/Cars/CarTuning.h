// The tuners that every car carries, and the catalogues that they choose from.
#pragma once

#include "Content/Cars/CarDesign.h"
#include "Content/Cars/WheelDesign.h"

class VehicleController;

// In the order of the shop's buttons, set to the look that the car is sold with.
void AddTuners(VehicleController& controller, const CarDesign& design);

// Paint types, wheels and their pictures, the sticker and the shop's demo smoke.
void RegisterTuningAssets(const std::vector<WheelDesign>& wheels);
