/*
 * Reads a car's figures from JSON, checks them, and derives the suspension and cornering values
 * that follow from them. A table drives the reading of the plain float fields; the gears, sound
 * and drive are read apart. The derived values are worked out afresh at each call, so they follow
 * any change to the figures.
 */
#include "Vehicle/Handling.h"

#include "Core/Json.h"
#include "Engine/Physics/Physics.h"

#include <fmt/format.h>

namespace {

// Full lock asks for a little less than the tyres have, so that it carves and does not plough.
constexpr float CORNERING_SHARE = 0.9f;

struct Figure {
    const char* key;
    float Handling::*field;
    float min, max;
};

// A float field added here is both read and checked. The limits are inclusive, and a default must
// lie within them too, since a missing key is checked like a given one.
constexpr Figure FIGURES[] = {
    {"mass", &Handling::mass, 200, 10'000},
    {"length", &Handling::length, 2, 12},
    {"width", &Handling::width, 1, 4},
    {"height", &Handling::height, 0.8f, 4},
    {"bodyCenter", &Handling::bodyCenter, -1, 1},
    {"centerOfMassHeight", &Handling::centerOfMassHeight, 0.2f, 1.5f},
    {"wheelbase", &Handling::wheelbase, 1.5f, 8},
    {"track", &Handling::track, 0.8f, 4},
    {"wheelRadius", &Handling::wheelRadius, 0.2f, 1},
    {"wheelWidth", &Handling::wheelWidth, 0.1f, 1},
    {"topSpeed", &Handling::topSpeed, 10, 150},
    {"acceleration", &Handling::acceleration, 1, 30},
    {"idleRpm", &Handling::idleRpm, 300, 2000},
    {"maxRpm", &Handling::maxRpm, 3000, 15'000},
    {"braking", &Handling::braking, 1, 50},
    {"grip", &Handling::grip, 0.3f, 4},
    {"handbrakeGrip", &Handling::handbrakeGrip, 0, 1},
    {"steerAngle", &Handling::steerAngle, 10, 55},
    {"downforce", &Handling::downforce, 0, 4},
    {"suspensionTravel", &Handling::suspensionTravel, 0.1f, 0.5f},
    {"suspensionFrequency", &Handling::suspensionFrequency, 1, 4},
    {"suspensionDamping", &Handling::suspensionDamping, 0.2f, 1.2f},
};

Handling::Drive DriveNamed(const std::string& name) {
    if (name == "front")
        return Handling::Drive::Front;
    if (name == "rear")
        return Handling::Drive::Rear;
    if (name == "all")
        return Handling::Drive::All;
    throw JsonTypeError(fmt::format("'drive' must be front, rear or all, not '{}'", name));
}

void CheckRange(const char* key, float value, float min, float max) {
    if (value < min || value > max)
        throw JsonTypeError(fmt::format("'{}' must lie within {} and {}", key, min, max));
}

} // namespace

Handling Handling::FromJson(const Json& object) {
    Handling handling;
    for (const Figure& figure : FIGURES) {
        ReadField(object, figure.key, handling.*figure.field);
        CheckRange(figure.key, handling.*figure.field, figure.min, figure.max);
    }
    ReadField(object, "gears", handling.gears);
    CheckRange("gears", float(handling.gears), 1, 9);
    ReadField(object, "engineSound", handling.engineSound);
    // Without the key, the name goes through DriveNamed like any other and gives front drive.
    std::string drive = "front";
    ReadField(object, "drive", drive);
    handling.drive = DriveNamed(drive);
    return handling;
}

// Stiffness is mass times angular frequency squared, for a quarter of the car. With the defaults,
// 300 kg at 2 Hz needs about 47,400 N/m.
float Handling::Spring() const {
    const float rate = 2 * PI * suspensionFrequency;
    return mass / 4 * rate * rate;
}

// The root gives critical damping, which suspensionDamping scales: about 4,900 N s/m by default.
float Handling::Damper() const {
    return 2 * suspensionDamping * std::sqrt(Spring() * mass / 4);
}

float Handling::DownforceAt(float speed) const {
    // Reversing counts like driving forwards. The cap holds downforce to 1.44 times its top-speed
    // figure.
    const float pace = std::min(std::abs(speed) / topSpeed, 1.2f);
    return -Physics::GRAVITY.y * downforce * pace * pace;
}

float Handling::CorneringAt(float speed) const {
    // Gravity's y is negative, so subtracting it adds the car's own weight to the downforce.
    return CORNERING_SHARE * grip * (DownforceAt(speed) - Physics::GRAVITY.y);
}

float Handling::CurvatureAt(float speed) const {
    // The steering lock limits slow turns: 36 degrees over 2.55 m gives 0.285, a radius of 3.5 m.
    // Faster, the tyres limit it, by acceleration over speed squared; the floor of 1 avoids
    // dividing by zero at rest.
    const float tightest = std::tan(steerAngle * DEG_TO_RAD) / wheelbase;
    return std::min(tightest, CorneringAt(speed) / std::max(speed * speed, 1.0f));
}
