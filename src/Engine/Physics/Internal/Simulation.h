// Bullet's world and everything that is in it. Static colliders are known to its broad phase alone,
// which keeps them out of every loop that a step runs.
#pragma once

#include "Engine/Physics/Internal/Body.h"
#include "Engine/Physics/Internal/Touches.h"

#include <functional>

class Simulation {
public:
    struct Filter {
        LayerMask layers;
        Triggers triggers = Triggers::Ignore;
    };
    using Visitor = std::function<void(Fixture&)>;

    static Simulation& Get();
    static void Shutdown();

    Simulation();

    void Step(float seconds);
    void ApplyPendingChanges();

    void MarkStale(Fixture& fixture);
    void Forget(Fixture& fixture);
    void AddStatic(btCollisionObject& object, bool isTrigger);
    void RemoveStatic(btCollisionObject& object);

    const std::vector<Body*>& Bodies() const { return _bodies; }
    void Add(Body& body);
    void Remove(Body& body);
    // After it turned kinematic or dynamic.
    void Reinsert(Body& body);
    void UpdateBounds(Body& body);
    void DropContacts(btCollisionObject& object);

    void ForFixturesNear(const Bounds& box, const Filter& filter, const Visitor& visit);
    std::optional<RayHit> Raycast(const Ray& ray, float maxDistance, const Filter& filter);
    bool Overlap(const btCollisionShape& a, const Pose& poseA, const btCollisionShape& b,
                 const Pose& poseB);

private:
    // Kinematic bodies get their velocities from us.
    struct BulletWorld final : btDiscreteDynamicsWorld {
        using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
        void saveKinematicState(btScalar) override {}
        void synchronizeMotionStates() override {}
    };

    static bool OnContactAdded(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                               const btCollisionObjectWrapper* b, int, int);
    void Insert(Body& body);
    void FindTriggerOverlaps(const Body& body);

    btDefaultCollisionConfiguration _configuration;
    btCollisionDispatcher _dispatcher{&_configuration};
    btDbvtBroadphase _broadphase;
    btSequentialImpulseConstraintSolver _solver;
    BulletWorld _world{&_dispatcher, &_broadphase, &_solver, &_configuration};

    std::vector<Body*> _bodies;
    std::vector<Fixture*> _stale; // null where one has gone since
    Touches _touches;
};
