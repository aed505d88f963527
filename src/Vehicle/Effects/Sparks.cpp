/*
 * Turns the speed of a collision into a burst of particles at its first contact point. The emitter
 * does not run by itself; Strike asks for each burst.
 */
#include "Vehicle/Effects/Sparks.h"

#include "Engine/Physics/Rigidbody.h"
#include "Vehicle/VehicleHooks.h"

namespace {

constexpr float FIRST_SPARK_SPEED = 4;
constexpr float FULL_SHOWER_SPEED = 25;
constexpr float CARRY = 0.7f;

} // namespace

void Sparks::OnCreate() {
    _emitter.emitting = false;
    DetailGroups::AddObject(DetailGroups::NEAR, _emitter.GetObject());
}

void Sparks::Strike(const Collision& collision, int mostSparks) {
    // Halfway between the limits, at 14.5 m/s, a first hit gives 8 of 16 sparks; rounding up gives
    // a faint one at least one.
    const float force =
        InverseLerp(FIRST_SPARK_SPEED, FULL_SHOWER_SPEED, glm::length(collision.relativeVelocity));
    if (force == 0 || !_emitter.IsLive())
        return;
    const Contact& contact = collision.contacts.front();
    _emitter.inheritedVelocity = _body.Velocity() * CARRY;
    _emitter.Emit(int(std::ceil(force * float(mostSparks))), contact.point,
                  Normalized(contact.normal + Axis::UP));
}
