/*
 * Entry points to the one Simulation: queries bring it up to date before they ask it, and the
 * Driver functions place the objects of interpolated bodies or shut it down.
 */
#include "Engine/Physics/Physics.h"

#include "Engine/Physics/Internal/Simulation.h"

namespace Physics {

std::optional<RayHit> Raycast(const Ray& ray, float maxDistance, LayerMask layers,
                              Triggers triggers) {
    // A ray without a finite origin and a real direction counts as a miss.
    if (!IsFinite(ray.origin) || !IsFinite(ray.direction) || SqrLength(ray.direction) == 0)
        return std::nullopt;
    ApplyPendingChanges();
    // An infinite maxDistance becomes FAR here.
    return Simulation::Get().Raycast(ray, std::min(maxDistance, FAR), {layers, triggers});
}

std::vector<Collider*> OverlapBox(const Bounds& box, LayerMask layers, Triggers triggers) {
    ApplyPendingChanges();
    Simulation& simulation = Simulation::Get();
    const btBoxShape shape(ToBullet(box.Extents()));
    std::vector<Collider*> found;
    // The search by bounds only offers candidates; the fixture's own shape then decides.
    simulation.ForFixturesNear(box, {layers, triggers}, [&](Fixture& fixture) {
        if (simulation.Overlap(shape, {box.Center()}, *fixture.Shape(), fixture.WorldPose()))
            found.push_back(&fixture.collider);
    });
    return found;
}

void ApplyPendingChanges() {
    Simulation::Get().ApplyPendingChanges();
}

void Simulate(float seconds) {
    Simulation::Get().Step(seconds);
}

void Driver::ShowExactPoses() {
    // A fraction of 1 is the far end of the blend, the latest step's pose.
    ShowInterpolatedPoses(1);
}

void Driver::ShowInterpolatedPoses(float fraction) {
    for (Body* body : Simulation::Get().Bodies())
        if (body->interpolated)
            body->ShowPose(fraction);
}

void Driver::Shutdown() {
    Simulation::Shutdown();
}

} // namespace Physics
