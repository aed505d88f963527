// The things that change a car's velocity. Every client applies them to every car.
#pragma once

#include "Engine/Physics/Contacts.h"
#include "Engine/Scene/Object.h"

class BoxCollider;

namespace MapElements {

// Beside a trigger. Throws a car along its own forward axis, unless it comes backwards.
class Booster : public Component, public TriggerListener {
public:
    int32_t force = 1; // in ProjectKeys::BOOSTER_FORCES

private:
    void OnTriggerEntered(Collider& other) override;
};

// Beside a trigger. Brakes a car to walking pace, unless it comes backwards.
class SlowDown : public Component, public TriggerListener {
private:
    void OnTriggerEntered(Collider& other) override;
};

// Beside a solid collider. Kicks a body that strikes it within the zone along its own up axis.
class RampBounce : public Component, public CollisionListener {
public:
    explicit RampBounce(BoxCollider& zone);

private:
    void OnCollisionBegan(const Collision& collision) override;

    Ref<BoxCollider> _zone;
};

} // namespace MapElements
