/*
 * Builds a drivable car on an empty object from its handling figures: a body with two colliders,
 * four wheels with their smoke and trails, then the controller, sparks and sounds. The order
 * follows the references: the wheels and body go into the controller, and the controller into the
 * sounds.
 */
#include "Vehicle/VehicleAssembly.h"

#include "Engine/Physics/Collider.h"
#include "Vehicle/Effects/CarSounds.h"
#include "Vehicle/Effects/Sparks.h"
#include "Vehicle/Effects/TyreTrail.h"

namespace {

// The hull stays clear of the road even on the bump stops of a tight loop, whatever the model
// shows.
constexpr float CLEARANCE = 0.16f; // beyond the suspension's travel
// The ends sit this much higher than the floor between the axles, so that the nose and tail clear
// the foot of a ramp.
constexpr float OVERHANG_RISE = 0.17f;
constexpr float CORNER_CUT = 0.3f;
// Below that of a solid box: the weight sits low and between the axles.
constexpr float INERTIA_SHARE = 0.9f;

// A boat with cut corners, which glances off rails and ramps where a box would dig in.
std::vector<Vec3> HullPoints(const Handling& car) {
    // With the defaults the floor is at 0.28 m, the chin at 0.45 m and the belt at 0.837 m. The
    // belt stays at least 0.1 m above the chin, so a low car still has upright sides.
    const float floor = 0.6f * car.suspensionTravel + CLEARANCE;
    const float chin = floor + OVERHANG_RISE, belt = std::max(0.62f * car.height, chin + 0.1f);
    const float side = car.width / 2, end = car.length / 2;
    std::vector<Vec3> points;
    for (const float x : {-1.0f, 1.0f})
        for (const float z : {-1.0f, 1.0f}) {
            const float tip = car.bodyCenter + z * end;
            points.emplace_back(x * side, floor, z * car.wheelbase / 2);
            for (const float y : {chin, belt}) {
                // These two points replace one sharp corner: the cut runs 0.45 m along the side
                // and 0.3 m across the end.
                points.emplace_back(x * side, y, tip - z * 1.5f * CORNER_CUT);
                points.emplace_back(x * (side - CORNER_CUT), y, tip);
            }
            // The roof is narrower than the body and set back: its corners lie 0.25 of the half
            // length ahead of the middle and 0.45 behind.
            points.emplace_back(0.65f * x * side, car.height,
                                car.bodyCenter + (0.35f * z - 0.1f) * end);
        }
    return points;
}

Rigidbody& AddBody(Object& car, const Handling& handling) {
    auto& body = car.Add<Rigidbody>(Rigidbody::Setup{.interpolated = true});
    const Vec3 size(handling.width, handling.height, handling.length), square = size * size;
    // Taking each squared size from the sum leaves the other two, as a box's inertia needs. About
    // the x axis the defaults give 90 * (1.35² + 4.1²), or about 1,677 kg m².
    body.SetMassDistribution(handling.mass, {0, handling.centerOfMassHeight, 0},
                             INERTIA_SHARE * handling.mass / 12 *
                                 (Vec3(square.x + square.y + square.z) - square));

    Object& hull = car.AddChild("Hull");
    hull.SetLayer(Layer::CarBody);
    hull.Add<ConvexCollider>(HullPoints(handling)).material = PhysicsMaterials::CAR_HULL;

    Object& outline = car.AddChild("Outline");
    outline.SetLayer(Layer::CarFullCollider);
    outline.Add<BoxCollider>(size + 0.06f, Vec3(0, size.y / 2, handling.bodyCenter)).material =
        PhysicsMaterials::CAR_HULL;
    return body;
}

// The handling is a copy, so scaling the rear wheels here does not reach the caller's figures or
// the next wheel. It has to come before the wheel and its trail take their sizes.
Wheel* AddWheel(Object& car, Handling handling, bool isFront, bool isLeft) {
    if (!isFront) {
        handling.wheelRadius *= handling.rearWheelScale.x;
        handling.wheelWidth *= handling.rearWheelScale.y;
    }
    const std::string corner =
        fmt::format("{} {}", isFront ? "Front" : "Rear", isLeft ? "Left" : "Right");
    Object& hub = car.AddChild("Wheel " + corner);
    auto& wheel = hub.Add<Wheel>(handling, isFront, isLeft);
    hub.SetLocalPosition(wheel.RestPosition());

    // The smoke hangs from the car and not from the hub, so the hub's own movement does not carry
    // it.
    Object& smoke = car.AddChild("Smoke " + corner, {wheel.RestPosition() * Vec3(1, 0.5f, 1)});
    hub.Add<TyreTrail>(wheel, smoke.Add<ParticleEmitter>(ParticleEmitter::Smoke()),
                       handling.wheelWidth);
    return &wheel;
}

} // namespace

VehicleController& AssembleVehicle(Object& car, const Handling& handling) {
    const Assembly assembly;
    Rigidbody& body = AddBody(car, handling);
    // The order matters, as wheels are looked up by index, such as FRONT_LEFT. Braces also make
    // the calls run from left to right.
    const VehicleController::WheelSet wheels{
        AddWheel(car, handling, true, true), AddWheel(car, handling, true, false),
        AddWheel(car, handling, false, true), AddWheel(car, handling, false, false)};
    auto& controller = car.Add<VehicleController>(handling, body, wheels);
    car.Add<Sparks>(body, car.AddChild("Sparks").Add<ParticleEmitter>(ParticleEmitter::Sparks()));
    car.Add<CarSounds>(controller, car.AddChild("All Audio Sources"));
    return controller;
}
