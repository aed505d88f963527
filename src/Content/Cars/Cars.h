// Every car of assets/cars/catalogue.json, with its parts, the wheels and the paints. For a car
// named Sprig there are the templates "Sprig" (the networked car), "SprigDisplay" (only its
// looks), "SprigModel" (the body alone) and "SprigSpoiler0" and so on; and there is "VehiclesData".
#pragma once

void RegisterCars();
