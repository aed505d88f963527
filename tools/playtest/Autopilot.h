// A driver with nothing but throttle, brake and steering.
#pragma once

#include "RacingLine.h"
#include "Vehicle/PlayerControls.h"

#include <optional>

class Playthrough;
class VehicleController;

class Autopilot {
public:
    explicit Autopilot(RacingLine line) : _line(std::move(line)) {}

    // Call once per frame.
    DriveInputs Drive(const VehicleController& car, float seconds);
    // It has fallen off, or has not got any further for a while: time for the respawn button.
    bool IsLost() const { return _isLost; }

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

// Drives the player's car to the finish, or for that long. Throws when it has tried one stretch too
// many times.
RaceResult DriveRace(Playthrough& game, double seconds = INFINITY);
