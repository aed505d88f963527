// What a component hears about touches. Inherit a listener beside Component. It is called after
// each physics step, while it is live, for the colliders on its object and for all those of a
// Rigidbody on its object.
#pragma once

#include "Core/Math.h"

#include <span>

class Collider;
class Rigidbody;

class TriggerListener {
public:
    // Heard on both sides: `other` is the collider that came in, or the trigger it came into. Only
    // the colliders of bodies, dynamic or kinematic, set off triggers.
    virtual void OnTriggerEntered(Collider& other) = 0;

protected:
    ~TriggerListener() = default;
};

struct Contact {
    Vec3 point;
    Vec3 normal; // from the other collider towards the listener's
};

struct Collision {
    Collider& own;
    Collider& other;
    Rigidbody* otherBody; // null when the other collider is static
    // The other's velocity less the listener's, before the impact took effect.
    Vec3 relativeVelocity;
    std::span<const Contact> contacts; // at least one
};

class CollisionListener {
public:
    // In the step in which two colliders first touch.
    virtual void OnCollisionBegan(const Collision&) {}
    // In every later step in which they still do.
    virtual void OnCollisionHeld(const Collision&) {}

protected:
    ~CollisionListener() = default;
};
