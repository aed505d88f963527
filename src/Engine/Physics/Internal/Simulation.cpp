/*
 * Drives the Bullet world in short sub-steps and gathers contacts and trigger overlaps, to be
 * delivered once at the end of a step. Changes to fixtures wait in a list that is worked off at
 * the start of a step and again before triggers are tested. Bodies are in the Bullet world, while
 * colliders standing alone are only in its broad phase; searches go through the broad phase and so
 * reach both. Bullet's global callbacks lead back here to filter pairs by fixture and to set the
 * material of each contact.
 */
#include "Engine/Physics/Internal/Simulation.h"

#include "Engine/Physics/Internal/BodyContact.h"
#include "Engine/Physics/Internal/MeshContact.h"

#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

namespace {

// Stiff springs and tight loops need 200 sub-steps a second.
constexpr float MAX_SUBSTEP = 0.005f;

// Two objects pair up only when each one's mask holds the other's group. Solids never meet solids,
// and triggers, with an empty mask, pair with nothing; FindTriggerOverlaps looks for them instead.
enum Group { DYNAMIC = 1, SOLID = 2, TRIGGER = 4 };

std::unique_ptr<Simulation> instance;

// A compound has no fixture of its own and is let through, so that its children are judged one by
// one.
bool ShapesCollide(const btCollisionShape* a, const btCollisionShape* b) {
    const Fixture *first = Fixture::Of(*a), *second = Fixture::Of(*b);
    return !first || !second || first->CollidesWith(*second);
}

// Hands every fixture of the broad phase's finds that passes the filter to a visitor.
struct FixtureFinder final : btBroadphaseRayCallback {
    FixtureFinder(const Simulation::Filter& filter, const Simulation::Visitor& visit)
        : filter(filter), visit(visit) {}

    // A body is found by the box around its whole shape and then offers all its fixtures, so a
    // visitor may be handed some that lie far from the place searched.
    bool process(const btBroadphaseProxy* proxy) override {
        const auto& object = *static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (const Body* body = Body::Of(object))
            for (Fixture* fixture : body->Fixtures())
                Offer(*fixture);
        else
            Offer(*Fixture::Of(*object.getCollisionShape()));
        return true;
    }

    void Offer(Fixture& fixture) const {
        if (filter.layers.Has(fixture.GetLayer()) &&
            (filter.triggers == Triggers::Include || !fixture.IsTrigger()))
            visit(fixture);
    }

    const Simulation::Filter& filter;
    const Simulation::Visitor& visit;
};

struct OverlapFinder final : btCollisionWorld::ContactResultCallback {
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // Bullet also reports points that are merely close, with a positive distance. Touching at
        // exactly 0 counts as overlap.
        found |= point.getDistance() <= 0;
        return 0;
    }

    bool found = false;
};

} // namespace

Simulation& Simulation::Get() {
    if (!instance)
        instance = std::make_unique<Simulation>();
    return *instance;
}

void Simulation::Shutdown() {
    instance.reset();
}

Simulation::Simulation() {
    gContactAddedCallback = OnContactAdded;
    gCompoundChildShapePairCallback = ShapesCollide;
    gCompoundCompoundChildShapePairCallback = ShapesCollide;
    RegisterMeshContacts(_dispatcher);
    RegisterBodyContacts(_dispatcher);
    // Bullet then refreshes the boxes of active objects only. A body moved while at rest needs
    // UpdateBounds, or searches would find it at its old place.
    _world.setForceUpdateAllAabbs(false);
    // A moving body's box reaches half its size ahead, so that the broad phase looks for new
    // neighbours every few sub-steps rather than at every one.
    _broadphase.m_prediction = 0.5f;
    // Overlap is undone by moving bodies apart, never by giving them speed.
    _world.getSolverInfo().m_splitImpulsePenetrationThreshold = 0;
}

void Simulation::Step(float seconds) {
    ApplyPendingChanges();
    // Written this way round to turn away NaN too. Pending changes have been applied by now, even
    // for a step of no length.
    if (!(seconds > 0))
        return;
    for (Body* body : _bodies)
        body->BeginStep(seconds);
    for (Body* body : _bodies)
        body->LookAround(seconds);

    // The 0.01 keeps rounding from adding a sub-step: 0.02 s gives 4 even if the division comes
    // out just above 4. A 60th of a second gives 3.33, rounded up to 4 sub-steps of about 4.2 ms.
    const int count = std::max(1, int(std::ceil(seconds / MAX_SUBSTEP - 0.01f)));
    const float substep = seconds / float(count);
    for (int done = 1; done <= count && !_bodies.empty(); ++done) {
        for (Body* body : _bodies)
            body->BeginSubstep(substep, float(done) / float(count));
        // With 0 as its limit Bullet advances by exactly this time, instead of saving it up for
        // fixed steps of its own.
        _world.stepSimulation(substep, 0);
        for (Body* body : _bodies)
            body->EndSubstep();
    }

    for (Body* body : _bodies)
        body->EndStep();
    // Fixtures marked stale during the sub-steps catch up here, so that triggers are tested where
    // they now are.
    ApplyPendingChanges();
    for (const Body* body : _bodies)
        FindTriggerOverlaps(*body);
    // Comes last, when no loop over the bodies is running any more.
    _touches.Deliver();
}

void Simulation::ApplyPendingChanges() {
    // The list is emptied before the work begins, so a fixture marked during a refresh lands in
    // the new list and waits for the next call. Null entries are fixtures that Forget has struck
    // out.
    for (Fixture* fixture : std::exchange(_stale, {}))
        if (fixture) {
            fixture->_staleSlot.reset();
            fixture->Refresh();
        }
    for (Body* body : _bodies)
        body->ApplyPendingChanges();
}

void Simulation::MarkStale(Fixture& fixture) {
    if (fixture._staleSlot)
        return;
    // The fixture remembers its place, which makes a second mark do nothing and lets Forget find
    // it without a search.
    fixture._staleSlot = _stale.size();
    _stale.push_back(&fixture);
}

void Simulation::Forget(Fixture& fixture) {
    // Erasing the entry would shift the ones behind it and falsify the places they remember.
    if (fixture._staleSlot)
        _stale[*fixture._staleSlot] = nullptr;
}

void Simulation::AddStatic(btCollisionObject& object, bool isTrigger) {
    btVector3 min, max;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), min, max);
    // The box is measured once, from the object's transform at this moment, so that must be set
    // beforehand.
    object.setBroadphaseHandle(_broadphase.createProxy(
        min, max, object.getCollisionShape()->getShapeType(), &object, isTrigger ? TRIGGER : SOLID,
        isTrigger ? 0 : DYNAMIC, &_dispatcher));
}

void Simulation::RemoveStatic(btCollisionObject& object) {
    _broadphase.destroyProxy(object.getBroadphaseHandle(), &_dispatcher);
    object.setBroadphaseHandle(nullptr);
}

void Simulation::Add(Body& body) {
    _bodies.push_back(&body);
    Insert(body);
}

void Simulation::Remove(Body& body) {
    std::erase(_bodies, &body);
    _world.removeRigidBody(&body.bullet);
}

void Simulation::Reinsert(Body& body) {
    // Bullet takes group and mask on insertion, so a body that turns kinematic or dynamic has to
    // go out and in again. Its place in the list of bodies stays the same.
    _world.removeRigidBody(&body.bullet);
    Insert(body);
}

void Simulation::Insert(Body& body) {
    // A kinematic body counts as a solid: dynamic bodies run into it, but other solids and
    // kinematic bodies do not.
    if (body.IsKinematic())
        _world.addCollisionObject(&body.bullet, SOLID, DYNAMIC);
    else
        _world.addRigidBody(&body.bullet, DYNAMIC, DYNAMIC | SOLID);
}

void Simulation::UpdateBounds(Body& body) {
    _world.updateSingleAabb(&body.bullet);
}

void Simulation::DropContacts(btCollisionObject& object) {
    // The pairs themselves remain; only their cached algorithms go, and the contacts with them, to
    // be made anew at the next collision pass.
    _broadphase.getOverlappingPairCache()->cleanProxyFromPairs(object.getBroadphaseHandle(),
                                                               &_dispatcher);
}

void Simulation::ForFixturesNear(const Bounds& box, const Filter& filter, const Visitor& visit) {
    FixtureFinder finder(filter, visit);
    _broadphase.aabbTest(ToBullet(box.min), ToBullet(box.max), finder);
}

std::optional<RayHit> Simulation::Raycast(const Ray& ray, float maxDistance, const Filter& filter) {
    std::optional<RayHit> nearest;
    const Visitor visit = [&](Fixture& fixture) {
        // Each hit shortens the reach for the fixtures that follow, so the last one accepted is
        // the nearest, in whatever order they come.
        if (const auto hit = fixture.Raycast(ray, nearest ? nearest->distance : maxDistance))
            nearest = hit;
    };
    FixtureFinder finder(filter, visit);
    finder.m_lambda_max = maxDistance;
    // The broad phase reads these fields from the callback and does not fill them in itself. A ray
    // at right angles to an axis gets a huge inverse instead of a division by zero.
    for (int axis = 0; axis < 3; ++axis) {
        const float along = ray.direction[axis];
        finder.m_rayDirectionInverse[axis] = along == 0 ? BT_LARGE_FLOAT : 1 / along;
        finder.m_signs[axis] = along < 0;
    }
    _broadphase.rayTest(ToBullet(ray.origin), ToBullet(ray.At(maxDistance)), finder);
    return nearest;
}

bool Simulation::Overlap(const btCollisionShape& a, const Pose& poseA, const btCollisionShape& b,
                         const Pose& poseB) {
    if (!BoundsOf(a, poseA).Intersects(BoundsOf(b, poseB)))
        return false;
    // These two only carry a shape and a pose for the test and never enter the world. The casts
    // are there because Bullet's setter takes no const shape.
    btCollisionObject first, second;
    first.setCollisionShape(const_cast<btCollisionShape*>(&a));
    first.setWorldTransform(ToBullet(poseA));
    second.setCollisionShape(const_cast<btCollisionShape*>(&b));
    second.setWorldTransform(ToBullet(poseB));
    OverlapFinder finder;
    _world.contactPairTest(&first, &second, finder);
    return finder.found;
}

// Every sub-step's pose is tried, so that a fast body does not skip a thin trigger. Meshes set
// off no triggers: a moving obstacle that stood in one would be tested triangle by triangle.
void Simulation::FindTriggerOverlaps(const Body& body) {
    if (body.Fixtures().empty())
        return;
    const Filter filter{LayerMask::All(), Triggers::Include};
    // The box around the whole path gathers the candidates; the poses along it are tried one by
    // one below.
    ForFixturesNear(body.SweptBounds(), filter, [&](Fixture& trigger) {
        if (!trigger.IsTrigger() || trigger.collider.Body() == &body.owner)
            return;
        for (const Fixture* fixture : body.Fixtures()) {
            const auto overlapsAt = [&](const Pose& pose) {
                return Overlap(*fixture->Shape(), pose * fixture->Placement(), *trigger.Shape(),
                               trigger.Placement());
            };
            // The cheap checks come first, and the search ends at the first pose that overlaps, so
            // a fixture is noted at most once for a trigger in each step.
            if (!fixture->Shape()->isConcave() && fixture->LayersMeet(trigger) &&
                std::ranges::any_of(body.Trail(), overlapsAt))
                _touches.NoteOverlap(trigger, *fixture);
        }
    });
}

// Bullet calls this for every point it finds, ahead of solving them: the velocities are still those
// from before the impact.
bool Simulation::OnContactAdded(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                                const btCollisionObjectWrapper* b, int, int) {
    const Fixture* first = Fixture::Of(*a->getCollisionShape());
    const Fixture* second = Fixture::Of(*b->getCollisionShape());
    const PhysicsMaterial &one = first->collider.material, &two = second->collider.material;
    // The slipperier surface and the bouncier one win: frictions of 0.1 and 0.9 give 0.1, bounces
    // of 0 and 0.5 give 0.5.
    point.m_combinedFriction = std::min(one.friction, two.friction);
    point.m_combinedRestitution = std::max(one.bounce, two.bounce);
    // The point lies on the second fixture, and the normal leads from it towards the first.
    instance->_touches.NoteContact(
        *first, *second,
        {FromBullet(point.getPositionWorldOnB()), FromBullet(point.m_normalWorldOnB)});
    return true;
}
