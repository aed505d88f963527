/*
 * Finds the contacts of a pair by testing its parts against each other directly. A BodyAlgorithm
 * lasts from step to step and remembers a Meeting, with a Bullet algorithm of its own, for any two
 * parts whose boxes overlapped in the last pass. Each pass refreshes the old contact points, runs
 * Meet on the overlapping parts and frees the meetings that were not renewed. Bullet obtains these
 * algorithms through the factory that RegisterBodyContacts puts in the dispatcher's table.
 */
#include "Engine/Physics/Internal/BodyContact.h"

#include "Engine/Physics/Internal/BulletMath.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <optional>

namespace {

// One side of a pair: a body, whose parts are its fixtures, or a lone shape, which is its own part.
struct Side {
    // Holds the wrapper by reference, so a Side must not outlive the call that was given the
    // wrapper.
    explicit Side(const btCollisionObjectWrapper& wrap)
        : wrap(wrap), compound(wrap.getCollisionShape()->isCompound()
                                   ? static_cast<const btCompoundShape*>(wrap.getCollisionShape())
                                   : nullptr) {}

    int Parts() const { return compound ? compound->getNumChildShapes() : 1; }
    const btCollisionShape* Part(int i) const {
        return compound ? compound->getChildShape(i) : wrap.getCollisionShape();
    }
    // Bullet raises a compound's revision when children are added or removed. A lone shape has no
    // parts to change and stays at 0.
    int Revision() const { return compound ? compound->getUpdateRevision() : 0; }

    const btCollisionObjectWrapper& wrap;
    const btCompoundShape* compound;
};

// A part where its body now is, with its box.
struct Placed {
    btTransform transform;
    btVector3 min, max;
};

// The box is grown by `reach` on every side, so two parts can count as overlapping while still
// that far apart.
Placed Place(const Side& side, int part, btScalar reach) {
    Placed placed{side.compound
                      ? side.wrap.getWorldTransform() * side.compound->getChildTransform(part)
                      : side.wrap.getWorldTransform(),
                  {},
                  {}};
    side.Part(part)->getAabb(placed.transform, placed.min, placed.max);
    placed.min -= btVector3(reach, reach, reach);
    placed.max += btVector3(reach, reach, reach);
    return placed;
}

// Tries every two parts that may meet, as few as they are, and keeps an algorithm for each two
// whose boxes overlap. Their contacts are those that Bullet's compound algorithms would find, from
// the same algorithms, called in the same order of their two sides.
class BodyAlgorithm final : public btCollisionAlgorithm {
public:
    using btCollisionAlgorithm::btCollisionAlgorithm;

    ~BodyAlgorithm() override {
        for (const Meeting& meeting : _meetings)
            Free(meeting.algorithm);
    }

    void processCollision(const btCollisionObjectWrapper* first,
                          const btCollisionObjectWrapper* second, const btDispatcherInfo& info,
                          btManifoldResult* result) override {
        const Side a(*first), b(*second);
        // Meetings are known by child index, and removing a child renumbers others, so a new
        // revision makes them all worthless. The stored revisions start at -1, which no side
        // reports, so the first pass comes through here with an empty list.
        if (a.Revision() != _revisionA || b.Revision() != _revisionB) {
            for (const Meeting& meeting : std::exchange(_meetings, {}))
                Free(meeting.algorithm);
            _revisionA = a.Revision();
            _revisionB = b.Revision();
        }
        // Points found before are checked against where the bodies are now.
        for (Meeting& meeting : _meetings) {
            meeting.met = false;
            // getAllContactManifolds appends, so the manifolds of the previous meeting have to go
            // first.
            _manifolds.resize(0);
            meeting.algorithm->getAllContactManifolds(_manifolds);
            for (int i = 0; i < _manifolds.size(); ++i)
                if (_manifolds[i]->getNumContacts() > 0) {
                    // The refresh works on whichever manifold the result holds: it moves the
                    // points along with the bodies and discards those that have drifted apart. The
                    // result is then emptied, so that no later algorithm writes into this
                    // manifold.
                    result->setPersistentManifold(_manifolds[i]);
                    result->refreshContactPoints();
                    result->setPersistentManifold(nullptr);
                }
        }

        const bool bothBodies = a.compound && b.compound;
        const auto collides = [&](const btCollisionShape* partA, const btCollisionShape* partB) {
            // Bullet has separate filters for two compounds and for a compound against a lone
            // shape. With no filter set, every two parts may collide.
            const auto callback = bothBodies ? gCompoundCompoundChildShapePairCallback
                                             : gCompoundChildShapePairCallback;
            return !callback || callback(partA, partB);
        };
        // Usually 0; a query for nearby points sets it to the distance at which they still count.
        const btScalar reach = result->m_closestPointDistanceThreshold;
        // Clears the last pass's boxes but keeps the storage. Each part is placed at most once a
        // pass, so 3 parts against 4 need no more than 7 boxes, not two for each of 12 pairs.
        _placedB.assign(size_t(b.Parts()), std::nullopt);
        for (int i = 0; i < a.Parts(); ++i) {
            // Left empty until a partner passes the filter, so a part that may meet nothing costs
            // no box.
            std::optional<Placed> placedA;
            for (int j = 0; j < b.Parts(); ++j) {
                if (!collides(a.Part(i), b.Part(j)))
                    continue;
                // Only the first body's part reaches out, as in Bullet's own.
                if (!placedA)
                    placedA = Place(a, i, a.compound ? reach : 0);
                std::optional<Placed>& placedB = _placedB[size_t(j)];
                if (!placedB)
                    placedB = Place(b, j, a.compound ? 0 : reach);
                if (TestAabbAgainstAabb2(placedA->min, placedA->max, placedB->min, placedB->max))
                    Meet(a, i, placedA->transform, b, j, placedB->transform, info, *result);
            }
        }

        // Parts that have moved apart lose their algorithm and its contact points here. The
        // predicate runs exactly once for each element, so freeing inside it cannot happen twice.
        std::erase_if(_meetings, [this](const Meeting& meeting) {
            if (!meeting.met)
                Free(meeting.algorithm);
            return !meeting.met;
        });
    }

    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        // A full share of the step, meaning that no earlier impact is reported.
        return 1;
    }

    void getAllContactManifolds(btManifoldArray& manifolds) override {
        // This algorithm has no manifold of its own; the contacts are all held by the parts'
        // algorithms.
        for (const Meeting& meeting : _meetings)
            meeting.algorithm->getAllContactManifolds(manifolds);
    }

private:
    struct Meeting {
        int a, b; // the parts
        btCollisionAlgorithm* algorithm;
        bool met; // in this pass
    };

    void Meet(const Side& a, int i, const btTransform& placedA, const Side& b, int j,
              const btTransform& placedB, const btDispatcherInfo& info, btManifoldResult& result) {
        // A fixture stands for its body, and a lone shape for itself. Against a lone shape the
        // fixture comes first, whichever side it is on.
        const btTransform& shiftA = a.compound ? a.compound->getChildTransform(i) : placedA;
        const btTransform& shiftB = b.compound ? b.compound->getChildTransform(j) : placedB;
        const btCollisionObjectWrapper partA(&a.wrap, a.Part(i), a.wrap.getCollisionObject(),
                                             placedA, shiftA, -1, i);
        const btCollisionObjectWrapper partB(&b.wrap, b.Part(j), b.wrap.getCollisionObject(),
                                             placedB, shiftB, -1, j);
        // A lone shape goes in with the wrapper it came with, since it is its own part.
        const btCollisionObjectWrapper& wrapA = a.compound ? partA : a.wrap;
        const btCollisionObjectWrapper& wrapB = b.compound ? partB : b.wrap;
        // This changes just the order handed to the algorithm. In `result` the first body remains
        // `a`.
        const bool swap = !a.compound;
        const btCollisionObjectWrapper& one = swap ? wrapB : wrapA;
        const btCollisionObjectWrapper& other = swap ? wrapA : wrapB;

        auto meeting = std::ranges::find_if(
            _meetings, [&](const Meeting& known) { return known.a == i && known.b == j; });
        // Inserting may move the whole vector, so the iterator is taken anew from insert.
        if (meeting == _meetings.end())
            meeting = _meetings.insert(
                _meetings.end(),
                {i, j,
                 m_dispatcher->findAlgorithm(&one, &other, nullptr, BT_CONTACT_POINT_ALGORITHMS),
                 false});
        meeting->met = true;

        // Put back after the call, because the part wrappers set below live on this stack frame
        // and the result is used again for the next two parts.
        const btCollisionObjectWrapper* bodyA = result.getBody0Wrap();
        const btCollisionObjectWrapper* bodyB = result.getBody1Wrap();
        if (a.compound) {
            result.setBody0Wrap(&wrapA);
            // Contact callbacks receive this index and can tell from it which child was touched.
            result.setShapeIdentifiersA(-1, i);
        }
        if (b.compound) {
            result.setBody1Wrap(&wrapB);
            result.setShapeIdentifiersB(-1, j);
        }
        meeting->algorithm->processCollision(&one, &other, info, &result);
        result.setBody0Wrap(bodyA);
        result.setBody1Wrap(bodyB);
    }

    // The memory belongs to the dispatcher's pool, so the destructor is called by hand and the
    // block handed back; a plain delete would give it to the wrong heap.
    void Free(btCollisionAlgorithm* algorithm) const {
        algorithm->~btCollisionAlgorithm();
        m_dispatcher->freeCollisionAlgorithm(algorithm);
    }

    std::vector<Meeting> _meetings;
    int _revisionA = -1, _revisionB = -1;
    std::vector<std::optional<Placed>> _placedB;
    // Scratch space, kept as a member so that its storage is reused.
    btManifoldArray _manifolds;
};

// The dispatcher's pool holds algorithms no larger than Bullet's own.
static_assert(sizeof(BodyAlgorithm) <= sizeof(btCompoundCompoundCollisionAlgorithm));

struct BodyAlgorithmFactory final : btCollisionAlgorithmCreateFunc {
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                   const btCollisionObjectWrapper*,
                                                   const btCollisionObjectWrapper*) override {
        // Built in the dispatcher's pool, to which Bullet returns it when the pair ends.
        return new (info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(BodyAlgorithm)))
            BodyAlgorithm(info);
    }
};

} // namespace

void RegisterBodyContacts(btCollisionDispatcher& dispatcher) {
    // The dispatcher stores the bare pointer, so the factory has to outlive it.
    static BodyAlgorithmFactory factory;
    constexpr int BODY = COMPOUND_SHAPE_PROXYTYPE;
    dispatcher.registerCollisionCreateFunc(BODY, BODY, &factory);
    // The table is looked up by the type of the first side and then the second, so both orders are
    // entered. Shape types not listed keep Bullet's own algorithms, as do pairs that were given
    // one before this call.
    for (const int lone : {BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, CONVEX_HULL_SHAPE_PROXYTYPE,
                           SCALED_TRIANGLE_MESH_SHAPE_PROXYTYPE}) {
        dispatcher.registerCollisionCreateFunc(BODY, lone, &factory);
        dispatcher.registerCollisionCreateFunc(lone, BODY, &factory);
    }
}
