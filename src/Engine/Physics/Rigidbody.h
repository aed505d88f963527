// Makes an object move physically, with the colliders on it and below it as its shape. Moving the
// object itself teleports the body.
#pragma once

#include "Engine/Physics/Physics.h"
#include "Engine/Scene/Component.h"

class Body;

// What a body may not do, along or about the world's axes.
enum class Freeze : uint8_t {
    Nothing = 0,
    PositionX = 1,
    PositionY = 2,
    PositionZ = 4,
    Position = 7,
    Rotation = 8,
    Everything = 15,
};

constexpr Freeze operator|(Freeze a, Freeze b) {
    return Freeze(uint8_t(a) | uint8_t(b));
}

// Something that pushes a body more often than once per step, as wheels do.
class SubstepAction {
public:
    // Gravity has been added to the velocity already. Must not change the scene.
    virtual void OnSubstep(float seconds) = 0;

protected:
    ~SubstepAction() = default;
};

class Rigidbody : public Component {
public:
    struct Setup {
        float mass = 1; // kg
        // Moved by code alone. It pushes and carries dynamic bodies, and nothing stops it.
        bool kinematic = false;
        // Its object glides between steps, one step behind.
        bool interpolated = false;
    };

    Rigidbody();
    explicit Rigidbody(const Setup& setup);
    ~Rigidbody() override;

    float Mass() const;
    // In the body's own space. Unless set, it is that of a box around the colliders.
    void SetMassDistribution(float mass, Vec3 centerOfMass, Vec3 inertia);
    Vec3 WorldCenterOfMass() const;

    bool IsKinematic() const;
    void SetKinematic(bool kinematic);
    void SetInterpolated(bool interpolated);
    Freeze Constraints() const;
    void SetConstraints(Freeze constraints);
    // It passes through solid colliders on these layers.
    LayerMask ExcludedLayers() const;
    void SetExcludedLayers(LayerMask layers);

    // --- Pose, as of the last step: between steps an interpolated object lags behind it.

    Pose WorldPose() const;
    Vec3 Position() const { return WorldPose().position; }
    Quat Rotation() const { return WorldPose().rotation; }
    // Corrections: the body is there at once, and its object follows with the next step.
    void SetPosition(Vec3 position);
    void SetRotation(Quat rotation);
    // Body and object at once, without gliding.
    void Teleport(const Pose& pose);
    // A kinematic body travels there during the next step. A dynamic one is simply put there.
    void MoveTo(Vec3 position);
    void TurnTo(Quat rotation);

    // --- Motion, in world space. A kinematic body reports its own and ignores changes.

    Vec3 Velocity() const;
    void SetVelocity(Vec3 velocity);
    // Radians per second.
    Vec3 AngularVelocity() const;
    void SetAngularVelocity(Vec3 velocity);
    Vec3 VelocityAt(Vec3 point) const;
    void AddVelocity(Vec3 change) { SetVelocity(Velocity() + change); }
    void AddAngularVelocity(Vec3 change) { SetAngularVelocity(AngularVelocity() + change); }
    void AddImpulse(Vec3 impulse, Vec3 point);
    // The impulse along `direction` at `point` that changes that point's speed by 1 m/s.
    float EffectiveMass(Vec3 point, Vec3 direction) const;

    // --- Sub-steps

    // Null for none. `reach` is the box, in the body's own space, within which it will Probe.
    void SetAction(SubstepAction* action, const Bounds& reach = {});
    // For the action: a ray cast against the default layer, many times cheaper than the world's.
    std::optional<RayHit> Probe(const Ray& ray, float maxDistance) const;

private:
    friend class Fixture;

    void OnEnabled() override;
    void OnDisabled() override;
    void OnMoved() override;
    void RehomeColliders();

    std::unique_ptr<Body> _body;
};
