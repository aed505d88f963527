// Everything that makes one car drive differently from another. The figures say what the car does,
// not what it is made of, so changing its mass or size leaves the rest as it was. The defaults are
// a friendly hatchback.
//
// A car's origin is on the ground under the middle of its wheelbase, at rest; +z is forward.
#pragma once

#include "Core/JsonFwd.h"
#include "Core/Math.h"

struct Handling {
    enum class Drive { Front, Rear, All }; // "front", "rear", "all"

    // --- Body, in metres
    float mass = 1200; // kg; matters in collisions and on bounce ramps
    float length = 4.1f;
    float width = 1.8f;
    float height = 1.35f;
    float bodyCenter = 0; // how far the middle of the body lies ahead of the origin
    float centerOfMassHeight = 0.45f;

    // --- Wheels, in metres
    float wheelbase = 2.55f;
    float track = 1.55f; // between the middles of the left and the right tyre
    float wheelRadius = 0.34f;
    float wheelWidth = 0.25f;
    Vec2 rearWheelScale{1}; // of the radius and of the width

    // --- Engine
    float topSpeed = 50;     // m/s on the level
    float acceleration = 10; // m/s² from a standstill; it fades towards the top speed
    int gears = 5;
    float idleRpm = 900;
    float maxRpm = 7000;
    Drive drive = Drive::Front;
    std::string engineSound = "EngineHatchback"; // asset key of an EngineSound

    // --- Tyres and brakes
    float braking = 19;          // m/s²
    float grip = 2;              // sideways, in g, before downforce
    float handbrakeGrip = 0.35f; // the share of it that the rear tyres keep
    float steerAngle = 36;       // degrees at full lock and walking pace
    float downforce = 0.7f;      // in car weights, at the top speed

    // --- Suspension
    float suspensionTravel = 0.2f;   // metres
    float suspensionFrequency = 2;   // Hz: 1.5 wallows, 2.5 is a racing car
    float suspensionDamping = 0.65f; // 1 settles without overshoot

    // Reads the fields by their names here; a missing one keeps its default. Throws on a wrong type
    // or a figure that no car could drive with.
    static Handling FromJson(const Json& object);

    // Per wheel, in N/m and N s/m.
    float Spring() const;
    float Damper() const;

    // In m/s², at a speed in m/s.
    float DownforceAt(float speed) const;
    // The sideways acceleration of a turn at full lock on level road.
    float CorneringAt(float speed) const;
    // One over that turn's radius. The steering input scales it, so a driver that wants a curvature
    // steers by `wanted / CurvatureAt(speed)`.
    float CurvatureAt(float speed) const;
};
