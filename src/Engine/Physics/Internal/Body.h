// A Rigidbody as the simulation holds it. Bullet's body sits at the centre of mass; every pose here
// is that of the object's origin.
#pragma once

#include "Engine/Physics/Internal/Surroundings.h"
#include "Engine/Physics/Rigidbody.h"

class Body {
    btCompoundShape _shape; // ahead of `bullet`, which is built on it

public:
    Body(Rigidbody& owner, const Rigidbody::Setup& setup);
    ~Body();

    static Body* Of(const btCollisionObject& object) {
        return static_cast<Body*>(object.getUserPointer());
    }

    Rigidbody& owner;
    btRigidBody bullet;
    bool interpolated;
    SubstepAction* action = nullptr;
    Bounds reach;

    void Enter();
    void Leave();
    void Add(Fixture& fixture);
    void Remove(Fixture& fixture);
    const std::vector<Fixture*>& Fixtures() const { return _fixtures; }

    float Mass() const { return _mass; }
    Vec3 CenterOfMass() const { return _centerOfMass; }
    void SetMassDistribution(float mass, Vec3 centerOfMass, Vec3 inertia);
    // From the centre of mass to a point.
    btVector3 Arm(Vec3 point);
    bool IsKinematic() const { return _kinematic; }
    void SetKinematic(bool kinematic);
    Freeze Constraints() const { return _constraints; }
    void SetConstraints(Freeze constraints);
    LayerMask ExcludedLayers() const { return _excluded; }
    void SetExcludedLayers(LayerMask layers);

    const Pose& SimulatedPose() const { return _pose; }
    // The same, after catching up with an object that was moved by hand.
    const Pose& CurrentPose();
    void Correct(const Pose& pose);
    Pose Goal();
    void SetGoal(const Pose& pose);
    void NoteObjectMoved();
    // Moves the object to this fraction of the last step.
    void ShowPose(float fraction);
    bool IsShowingPose() const { return _showingPose; }

    // --- A step, in order

    void ApplyPendingChanges();
    void BeginStep(float seconds);
    void LookAround(float seconds);
    // `progress` is the share of the step that will be over after this sub-step.
    void BeginSubstep(float seconds, float progress);
    void EndSubstep();
    void EndStep();

    const Surroundings& Near() const { return _near; }
    // Where it was after each sub-step of the last step.
    const std::vector<Pose>& Trail() const { return _trail; }
    // What its colliders passed through in the last step.
    Bounds SweptBounds() const;

private:
    void Place(const Pose& pose);
    void RebuildShape();
    void ApplyMass();
    void DropContacts();
    void KeepCoreOutside(const Pose& before);

    std::vector<Fixture*> _fixtures;
    Bounds _bounds; // of all fixtures
    Bounds _core;   // of the largest one that meets the track
    float _mass;
    Vec3 _centerOfMass;
    Vec3 _inertia{1};
    Freeze _constraints = Freeze::Nothing;
    LayerMask _excluded;

    Pose _pose;
    Pose _previousPose; // at the end of the step before the last
    Pose _stepStart;
    Pose _stepEnd;
    std::optional<Pose> _goal;
    std::vector<Pose> _trail;
    Surroundings _near;

    bool _kinematic;
    bool _massIsGiven = false;
    bool _entered = false;
    bool _objectMoved = true;
    bool _shapeIsStale = true;
    bool _showingPose = false;
};
