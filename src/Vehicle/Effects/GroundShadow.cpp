/*
 * Fades and places a car's blob shadow by its wheels. Each late frame the grounded wheels are
 * counted and their offsets from rest averaged; the count sets the strength, the average the
 * height.
 */
#include "Vehicle/Effects/GroundShadow.h"

#include "Engine/Scene/Time.h"
#include "Vehicle/VehicleController.h"

namespace {

constexpr float FADE_RATE = 10; // per second

} // namespace

GroundShadow::GroundShadow(const VehicleController& car, Object& holder)
    : _car(car),
      _shadow(holder.Add<BlobShadow>(Vec2(car.GetHandling().width, car.GetHandling().length))) {
    holder.SetLocalPosition({0, 0, car.GetHandling().bodyCenter});
}

void GroundShadow::OnLateFrame() {
    // A car that is not being simulated cannot tell, and mostly stands on something.
    if (!_car.IsLive() || _car.Body().IsKinematic())
        return;
    float touching = 0, ground = 0;
    for (const Wheel* wheel : _car.Wheels()) {
        if (wheel->IsGrounded()) {
            ++touching;
            ground += wheel->GetObject().LocalPosition().y - wheel->RestPosition().y;
        }
    }
    // Three wheels count as standing, so one lifted wheel leaves the patch dark. A full fade takes
    // 0.1 s.
    _shadow.strength = MoveTowards(_shadow.strength, touching >= 3, FADE_RATE * Time::Delta());
    // With no wheel down there is no average to divide out, so the last height stays.
    if (touching > 0)
        _shadow.GetObject().SetLocalPosition({0, ground / touching, _car.GetHandling().bodyCenter});
}
