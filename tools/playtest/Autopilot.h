// A driver with nothing but throttle, brake and steering.
#pragma once

#include "RacingLine.h"
#include "Vehicle/PlayerControls.h"

#include <optional>

class Playthrough;
struct Handling;
class VehicleController;

class Autopilot {
public:
    explicit Autopilot(RacingLine line) : _line(std::move(line)) {}

    // Call once per frame.
    DriveInputs Drive(const VehicleController& car, float seconds);
    // It has fallen off, or has not got any further for a while: time for the respawn button.
    bool IsLost() const { return _isLost; }

    // What it would steer for a car there, going so, near that point of the line.
    float SteerFrom(const Pose& pose, Vec3 velocity, int place, const Handling& handling) const;

    const RacingLine& Line() const { return _line; }
    // Of the line's point nearest the car.
    int Place() const { return _place; }

    // The share of the speed limits that it drives at.
    float daring = 1;

private:
    void FindPlace(Vec3 position, float seconds);
    float Steer(const VehicleController& car) const;

    RacingLine _line;
    std::optional<Vec3> _lastPosition;
    int _place = 0;
    int _furthest = 0;
    float _stalledFor = 0;
    bool _isLost = false;
};

struct RaceResult {
    float seconds = 0;
    int resets = 0;
};

enum class Hands {
    Scripted, // steers and works the pedals by any amount, as a joystick would
    Keys,     // as a player at the keyboard: see KeyDriver
};

// Drives the player's car to the finish, or for that long. Throws when it has tried one stretch too
// many times.
RaceResult DriveRace(Playthrough& game, double seconds = INFINITY, Hands hands = Hands::Scripted);
