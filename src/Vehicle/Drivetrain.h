// The engine and its automatic gearbox. The pull follows the car's speed, as its Handling promises;
// the gears give it a voice, and a short breath at each change.
#pragma once

#include "Vehicle/Handling.h"

struct Drivetrain {
    int gear = 0;      // 0 is first
    int direction = 1; // -1 in reverse
    bool changingGear = false;
    bool engineRunning = true;
    float rpm = 0;

    // `speed` is in m/s along the car's nose throughout.
    void ChooseGear(const Handling& handling, float speed, float seconds);
    // `slip` is how far the engine is free of the road, 0..1: clutch down, or wheels in the air.
    void Rev(const Handling& handling, float speed, float throttle, float slip, float seconds);
    // In m/s² along the nose, at full throttle.
    float Pull(const Handling& handling, float speed) const;

    float changeLeft = 0; // seconds
};

// What air and rolling take from a car, in m/s². Kept low, so that boosts and loops carry.
float Resistance(const Handling& handling, float speed);
