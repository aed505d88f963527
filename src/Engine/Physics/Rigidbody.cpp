/*
 * Forwards a component's calls to the Body that it owns. Poses change in three ways: corrections
 * go through Correct, moves set a goal, and a teleport moves the object first and then informs the
 * body. Velocities and impulses go straight to Bullet.
 */
#include "Engine/Physics/Rigidbody.h"

#include "Engine/Physics/Internal/Body.h"
#include "Engine/Scene/Object.h"

Rigidbody::Rigidbody() : Rigidbody(Setup{}) {}
Rigidbody::Rigidbody(const Setup& setup) : _body(std::make_unique<Body>(*this, setup)) {}
// Defined here because unique_ptr can only delete Body where its type is complete.
Rigidbody::~Rigidbody() = default;

float Rigidbody::Mass() const {
    return _body->Mass();
}

void Rigidbody::SetMassDistribution(float mass, Vec3 centerOfMass, Vec3 inertia) {
    _body->SetMassDistribution(mass, centerOfMass, inertia);
}

Vec3 Rigidbody::WorldCenterOfMass() const {
    return WorldPose() * _body->CenterOfMass();
}

bool Rigidbody::IsKinematic() const {
    return _body->IsKinematic();
}

void Rigidbody::SetKinematic(bool kinematic) {
    _body->SetKinematic(kinematic);
}

void Rigidbody::SetInterpolated(bool interpolated) {
    _body->interpolated = interpolated;
}

Freeze Rigidbody::Constraints() const {
    return _body->Constraints();
}

void Rigidbody::SetConstraints(Freeze constraints) {
    _body->SetConstraints(constraints);
}

LayerMask Rigidbody::ExcludedLayers() const {
    return _body->ExcludedLayers();
}

void Rigidbody::SetExcludedLayers(LayerMask layers) {
    _body->SetExcludedLayers(layers);
}

Pose Rigidbody::WorldPose() const {
    return _body->CurrentPose();
}

void Rigidbody::SetPosition(Vec3 position) {
    _body->Correct({position, Rotation()});
}

void Rigidbody::SetRotation(Quat rotation) {
    _body->Correct({Position(), rotation});
}

void Rigidbody::Teleport(const Pose& pose) {
    if (!IsFinite(pose.position) || !IsFinite(pose.rotation))
        return;
    GetObject().SetWorldPose({pose.position, glm::normalize(pose.rotation)});
    _body->NoteObjectMoved();
}

void Rigidbody::MoveTo(Vec3 position) {
    // The other half comes from the goal, not from the current pose, so MoveTo and TurnTo in a row
    // keep each other's change.
    _body->SetGoal({position, _body->Goal().rotation});
}

void Rigidbody::TurnTo(Quat rotation) {
    _body->SetGoal({_body->Goal().position, rotation});
}

Vec3 Rigidbody::Velocity() const {
    return FromBullet(_body->bullet.getLinearVelocity());
}

void Rigidbody::SetVelocity(Vec3 velocity) {
    // Setting a velocity bypasses Bullet's axis factors, so they are applied by hand: a factor of
    // (1, 0, 1) turns (3, 5, 2) into (3, 0, 2).
    if (!IsKinematic() && IsFinite(velocity))
        _body->bullet.setLinearVelocity(ToBullet(velocity) * _body->bullet.getLinearFactor());
}

Vec3 Rigidbody::AngularVelocity() const {
    return FromBullet(_body->bullet.getAngularVelocity());
}

void Rigidbody::SetAngularVelocity(Vec3 velocity) {
    if (!IsKinematic() && IsFinite(velocity))
        _body->bullet.setAngularVelocity(ToBullet(velocity) * _body->bullet.getAngularFactor());
}

Vec3 Rigidbody::VelocityAt(Vec3 point) const {
    // Bullet adds spin cross arm to the linear velocity: a spin of 2 about y with an arm of 3
    // along z adds 6 along x.
    return FromBullet(_body->bullet.getVelocityInLocalPoint(_body->Arm(point)));
}

void Rigidbody::AddImpulse(Vec3 impulse, Vec3 point) {
    // Bullet applies the axis factors itself here, and skips a body whose inverse mass is zero.
    if (IsFinite(impulse))
        _body->bullet.applyImpulse(ToBullet(impulse), _body->Arm(point));
}

float Rigidbody::EffectiveMass(Vec3 point, Vec3 direction) const {
    // `direction` must have length 1. Through the centre of mass the lever is zero and the full
    // mass counts. With 1000 kg, a lever of 2 and an inverse inertia of 0.00025, it is 1 / (0.001
    // + 0.001) = 500 kg.
    const btVector3 lever = _body->Arm(point).cross(ToBullet(direction));
    return 1 / (1 / Mass() + lever.dot(_body->bullet.getInvInertiaTensorWorld() * lever));
}

void Rigidbody::SetAction(SubstepAction* action, const Bounds& reach) {
    // Not owned: whoever sets the action keeps it alive, and passes null before it goes.
    _body->action = action;
    _body->reach = reach;
}

std::optional<RayHit> Rigidbody::Probe(const Ray& ray, float maxDistance) const {
    return _body->Near().Raycast(ray, maxDistance);
}

void Rigidbody::OnEnabled() {
    _body->Enter();
    RehomeColliders();
}

void Rigidbody::OnDisabled() {
    _body->Leave();
    RehomeColliders();
}

void Rigidbody::OnMoved() {
    _body->NoteObjectMoved();
}

void Rigidbody::RehomeColliders() {
    // Colliders here and below may gain or lose their body when this one enters or leaves, so each
    // is marked for another look.
    for (Collider* collider : GetObject().GetAllInChildren<Collider>())
        collider->MarkStale();
}
