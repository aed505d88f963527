// What the player asks of the car. The keys are read here; the on-screen controls and scripts write
// their share into the variables below, and the car under the player's control gets the sum.
#pragma once

// Pedals in 0..1, steering from -1 (left) to 1.
struct DriveInputs {
    float throttle = 0;
    float brake = 0; // from a standstill it reverses
    float steer = 0;
    float handbrake = 0;
    float clutch = 0;
};

enum class ControlMode { Buttons, Tilt, SteeringWheel, Joystick };

class PlayerControls {
public:
    // Which on-screen controls are shown.
    static inline ControlMode mode = ControlMode::Buttons;
    // Scales on-screen steering: how fast the buttons turn in, how far the others do.
    static inline float steeringSensitivity = 1;

    // Off while the keys steer something else.
    static inline bool readsKeys = true;

    // Whoever writes one of these zeroes it again when it goes away.
    static inline DriveInputs onScreen;
    // The on-screen arrows: -1, 0 or 1. They ramp in and out as the keys do.
    static inline float steerButtons = 0;
    // Taken as it is, whatever the sensitivity: for the autopilot.
    static inline DriveInputs scripted;

    // What the keys alone ask for.
    static DriveInputs Keys();

    // Advances the ramps.
    DriveInputs Read(float seconds, float speed);

private:
    float _rampedSteer = 0;
    float _heldSide = 0; // -1, 0 or 1
    float _heldFor = 0;  // seconds
};
