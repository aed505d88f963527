/*
 * Handles cars and other bodies that touch a pad. Booster and SlowDown filter the collider through
 * ArrivingCar, ask their manager whether the pause is over, and change the speed through Push.
 * RampBounce needs no manager and works by impulse.
 */
#include "Map/Pads/Pads.h"

#include "Core/Nearest.h"
#include "Engine/Multiplayer/NetView.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Rigidbody.h"
#include "Map/Pads/PadManagers.h"

namespace MapElements {
namespace {

constexpr LayerMask CAR_MASK = Layer::CarBody | Layer::CarFullCollider;
constexpr double LEAST_SLOWDOWN = 0.1;  // m/s
constexpr float BOUNCE_PER_SPEED = 240; // N s for each m/s
constexpr float MAX_BOUNCE = 20'000;    // N s

// Null when the collider is no car's, or the car is going backwards.
Rigidbody* ArrivingCar(const Collider& collider) {
    Rigidbody* body = collider.Body();
    if (!body || !CAR_MASK.Has(collider.GetObject().GetLayer()))
        return nullptr;
    // Both vectors have unit length, so this compares directions and not speeds.
    const float heading = glm::dot(body->WorldPose().Forward(), Normalized(body->Velocity()));
    return heading > ProjectKeys::BOOSTER_MIN_DIRECTION_DOT ? body : nullptr;
}

void Push(Rigidbody& car, float change, PadManager* manager, const char* managerName) {
    const NetView* view = car.GetObject().Get<NetView>();
    // Sound and screen effects, and with them the pause, start only for a car that this client
    // owns; the velocity changes either way.
    if (view && view->IsOwner()) {
        if (manager)
            manager->ApplyEffects();
        else
            Log::Warning("There is no {} instance on scene. Please add one for effects to work.",
                         managerName);
    }
    car.AddVelocity(car.WorldPose().Forward() * change);
}

} // namespace

void Booster::OnTriggerEntered(Collider& other) {
    BoosterManager* manager = BoosterManager::Instance.Get();
    Rigidbody* car = ArrivingCar(other);
    // Without a manager there is no pause, and the pad still works.
    if (car && (!manager || manager->CanUseBooster()))
        Push(*car, Nearest(ProjectKeys::BOOSTER_FORCES, force), manager, "BoosterManager");
}

void SlowDown::OnTriggerEntered(Collider& other) {
    SlowDownManager* manager = SlowDownManager::Instance.Get();
    Rigidbody* car = ArrivingCar(other);
    if (!car || (manager && !manager->CanUseSlowDown()))
        return;
    const float excess = glm::length(car->Velocity()) - ProjectKeys::SLOWDOWN_MAX_VELOCITY;
    // A car 8 m/s over the limit gets -8 along its forward axis, which lands on the limit if it
    // drives straight ahead. The threshold skips changes too small to matter.
    if (double(excess) > LEAST_SLOWDOWN)
        Push(*car, -excess, manager, "SlowDownManager");
}

RampBounce::RampBounce(BoxCollider& zone) : _zone(zone) {}

void RampBounce::OnCollisionBegan(const Collision& collision) {
    if (!collision.otherBody)
        return;
    Vec3 sum;
    int count = 0;
    for (const Contact& contact : collision.contacts) {
        // Tested in the zone's own frame, so a rotated zone works too.
        if (_zone->LocalBounds().Contains(_zone->GetObject().PointToLocal(contact.point))) {
            sum += contact.point;
            ++count;
        }
    }
    // A strike at 10 m/s gives 2400 N s; the cap is reached at about 83 m/s.
    const float impulse =
        std::min(glm::length(collision.relativeVelocity) * BOUNCE_PER_SPEED, MAX_BOUNCE);
    // The count check also keeps the mean contact point from dividing by zero.
    if (count > 0 && impulse > 0)
        collision.otherBody->AddImpulse(GetObject().Up() * impulse, sum / float(count));
}

} // namespace MapElements
