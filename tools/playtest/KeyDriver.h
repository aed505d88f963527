// A driver with a player's hands and eyes: it only presses and lets go of the arrow keys, acts on
// what it saw a reaction time ago, holds a key for no less than a short press, and knows of the
// road ahead only what the camera shows of it.
#pragma once

#include "Autopilot.h"

#include <deque>

class Camera;

class KeyDriver {
public:
    static constexpr double REACTION_SECONDS = 0.25;
    static constexpr double SHORTEST_PRESS = 0.1;

    explicit KeyDriver(RacingLine line) : _pilot(std::move(line)) {}

    // Call once per frame. It feeds its presses to the game's input, for the next frame.
    void Drive(const VehicleController& car, const Camera* eye, double now, float seconds);
    bool IsLost() const { return _pilot.IsLost(); }
    // Lets go of every key.
    void LetGo(double now);

    // The share of the speeds it sees as safe that it drives at.
    float daring = 1;

private:
    // What it makes of one look at the screen.
    struct Sight {
        double at = 0;
        bool grounded = false;
        float speed = 0;  // of the car
        float steer = 0;  // how far it wants the wheel turned, -1..1
        float target = 0; // the speed it wants
    };
    struct Held {
        bool down = false;
        double since = -INFINITY;
    };
    enum Hand { LEFT, RIGHT, UP, DOWN, HANDS };

    float SteerAhead(const VehicleController& car) const;
    float SafeSpeed(const VehicleController& car, const Camera& eye) const;
    void Act(const Sight& sight, double now);
    void Set(Hand hand, bool down, double now);
    void Feel(float speed, float seconds);

    Autopilot _pilot;
    std::deque<Sight> _seen;
    Held _held[HANDS];
    float _feltSteer = 0; // where it feels the wheel to be
    float _feltSide = 0;  // -1, 0 or 1
    float _feltHeld = 0;  // seconds that it has been held
};
