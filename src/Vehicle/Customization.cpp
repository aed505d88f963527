/*
 * Writes one setting to both wheels of an axle. Each setter but SetWheels gives Set a value, its
 * range and a function that picks the field, and Set does the checking, the choice of wheels and
 * the writing.
 */
#include "Vehicle/Customization.h"

namespace Customization {
namespace {

using Field = float& (*)(Wheel&);

// Field is a plain function pointer, so the lambdas passed here must not capture anything.
void Set(VehicleController& car, Axle axle, float value, float min, float max, Field field) {
    // Checked before the clamp, which would let NaN through and turn infinity into a limit.
    if (!std::isfinite(value))
        return;
    for (Wheel* wheel : car.Wheels())
        if (wheel->IsFront() == (axle == Axle::Front))
            field(*wheel) = std::clamp(value, min, max);
}

} // namespace

void SetCamber(VehicleController& car, Axle axle, float degrees) {
    Set(car, axle, degrees, -20, 20, [](Wheel& wheel) -> float& { return wheel.camber; });
}

void SetWheelOffset(VehicleController& car, Axle axle, float metres) {
    Set(car, axle, metres, -0.2f, 0.2f, [](Wheel& wheel) -> float& { return wheel.offset; });
}

void SetWheelWidthScale(VehicleController& car, Axle axle, float scale) {
    Set(car, axle, scale, 0.5f, 2, [](Wheel& wheel) -> float& { return wheel.widthScale; });
}

void SetWheelRadiusScale(VehicleController& car, Axle axle, float scale) {
    Set(car, axle, scale, 0.8f, 1.3f, [](Wheel& wheel) -> float& { return wheel.radiusScale; });
}

void SetSuspensionDistance(VehicleController& car, Axle axle, float metres) {
    Set(car, axle, metres, 0.1f, 0.5f,
        [](Wheel& wheel) -> float& { return wheel.suspension.distance; });
}

void SetSuspensionSpring(VehicleController& car, Axle axle, float newtonsPerMetre) {
    const float mass = car.GetHandling().mass;
    // The limits grow with the mass, so a heavy car gets springs to match: 1200 kg allows 4800 to
    // 192000.
    Set(car, axle, newtonsPerMetre, 4 * mass, 160 * mass,
        [](Wheel& wheel) -> float& { return wheel.suspension.spring; });
}

void SetSuspensionDamper(VehicleController& car, Axle axle, float newtonSecondsPerMetre) {
    const float mass = car.GetHandling().mass;
    // Scaled like the spring, so the two stay in proportion: 1200 kg allows 480 to 16800.
    Set(car, axle, newtonSecondsPerMetre, 0.4f * mass, 14 * mass,
        [](Wheel& wheel) -> float& { return wheel.suspension.damper; });
}

void SetWheels(VehicleController& car, std::string_view templateKey) {
    for (Wheel* wheel : car.Wheels())
        wheel->SetModel(templateKey);
}

} // namespace Customization
