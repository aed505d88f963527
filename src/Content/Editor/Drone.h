// The drone, its controls, and the model of it that other players see.
#pragma once

#include "Content/Screens/RaceHud.h"
#include "Map/Drone/DroneInput.h"
#include "Map/Drone/DroneManager.h"

struct DroneHud {
    Object& canvas;
    Vantor::Drone::DragPanel& dragPanel;
    Object& leftStick;   // where the stick for moving goes
    Object& rightSticks; // a row, for height and zoom
    Object& sliders;     // a column
};

// Switched off until DroneManager::Enable.
Vantor::Drone::DroneManager& AddDrone(const DroneHud& hud);

// The spectator's view of a scene with cars: its button on the HUD, and a HUD of its own.
void AddSpectatorDrone(const Hud& hud);

void RegisterDroneModel();
