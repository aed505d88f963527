#include "Engine/Physics/Internal/BodyContact.h"

#include "Engine/Physics/Internal/BulletMath.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <optional>

namespace {

// A fixture where its body now is, with its box.
struct Placed {
    btTransform transform;
    btVector3 min, max;
};

Placed Place(const btCollisionObjectWrapper& body, const btCompoundShape& shape, int child,
             btScalar reach) {
    Placed placed{body.getWorldTransform() * shape.getChildTransform(child), {}, {}};
    shape.getChildShape(child)->getAabb(placed.transform, placed.min, placed.max);
    placed.min -= btVector3(reach, reach, reach);
    placed.max += btVector3(reach, reach, reach);
    return placed;
}

// Tries every two fixtures that may meet, as few as they are, and keeps an algorithm for each
// two whose boxes overlap. Their contacts are those that Bullet's compound algorithm would find.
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
        const auto& shapeA = static_cast<const btCompoundShape&>(*first->getCollisionShape());
        const auto& shapeB = static_cast<const btCompoundShape&>(*second->getCollisionShape());
        if (shapeA.getUpdateRevision() != _revisionA || shapeB.getUpdateRevision() != _revisionB) {
            for (const Meeting& meeting : std::exchange(_meetings, {}))
                Free(meeting.algorithm);
            _revisionA = shapeA.getUpdateRevision();
            _revisionB = shapeB.getUpdateRevision();
        }
        // Points found before are checked against where the bodies are now.
        for (Meeting& meeting : _meetings) {
            meeting.met = false;
            _manifolds.resize(0);
            meeting.algorithm->getAllContactManifolds(_manifolds);
            for (int i = 0; i < _manifolds.size(); ++i)
                if (_manifolds[i]->getNumContacts() > 0) {
                    result->setPersistentManifold(_manifolds[i]);
                    result->refreshContactPoints();
                    result->setPersistentManifold(nullptr);
                }
        }

        const btScalar reach = result->m_closestPointDistanceThreshold;
        _placedB.assign(size_t(shapeB.getNumChildShapes()), std::nullopt);
        for (int a = 0; a < shapeA.getNumChildShapes(); ++a) {
            const btCollisionShape* childA = shapeA.getChildShape(a);
            std::optional<Placed> placedA;
            for (int b = 0; b < shapeB.getNumChildShapes(); ++b) {
                const btCollisionShape* childB = shapeB.getChildShape(b);
                if (gCompoundCompoundChildShapePairCallback &&
                    !gCompoundCompoundChildShapePairCallback(childA, childB))
                    continue;
                if (!placedA)
                    placedA = Place(*first, shapeA, a, reach);
                std::optional<Placed>& placedB = _placedB[size_t(b)];
                if (!placedB)
                    placedB = Place(*second, shapeB, b, 0);
                if (!TestAabbAgainstAabb2(placedA->min, placedA->max, placedB->min, placedB->max))
                    continue;
                const btCollisionObjectWrapper wrapA(first, childA, first->getCollisionObject(),
                                                     placedA->transform, -1, a);
                const btCollisionObjectWrapper wrapB(second, childB, second->getCollisionObject(),
                                                     placedB->transform, -1, b);
                Meet(wrapA, wrapB, info, *result);
            }
        }

        std::erase_if(_meetings, [this](const Meeting& meeting) {
            if (!meeting.met)
                Free(meeting.algorithm);
            return !meeting.met;
        });
    }

    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }

    void getAllContactManifolds(btManifoldArray& manifolds) override {
        for (const Meeting& meeting : _meetings)
            meeting.algorithm->getAllContactManifolds(manifolds);
    }

private:
    struct Meeting {
        int a, b; // the children's indices
        btCollisionAlgorithm* algorithm;
        bool met; // in this pass
    };

    void Meet(const btCollisionObjectWrapper& wrapA, const btCollisionObjectWrapper& wrapB,
              const btDispatcherInfo& info, btManifoldResult& result) {
        auto meeting = std::ranges::find_if(_meetings, [&](const Meeting& known) {
            return known.a == wrapA.m_index && known.b == wrapB.m_index;
        });
        if (meeting == _meetings.end())
            meeting = _meetings.insert(
                _meetings.end(),
                {wrapA.m_index, wrapB.m_index,
                 m_dispatcher->findAlgorithm(&wrapA, &wrapB, nullptr, BT_CONTACT_POINT_ALGORITHMS),
                 false});
        meeting->met = true;

        const btCollisionObjectWrapper* bodyA = result.getBody0Wrap();
        const btCollisionObjectWrapper* bodyB = result.getBody1Wrap();
        result.setBody0Wrap(&wrapA);
        result.setBody1Wrap(&wrapB);
        result.setShapeIdentifiersA(-1, wrapA.m_index);
        result.setShapeIdentifiersB(-1, wrapB.m_index);
        meeting->algorithm->processCollision(&wrapA, &wrapB, info, &result);
        result.setBody0Wrap(bodyA);
        result.setBody1Wrap(bodyB);
    }

    void Free(btCollisionAlgorithm* algorithm) const {
        algorithm->~btCollisionAlgorithm();
        m_dispatcher->freeCollisionAlgorithm(algorithm);
    }

    std::vector<Meeting> _meetings;
    int _revisionA = -1, _revisionB = -1;
    std::vector<std::optional<Placed>> _placedB;
    btManifoldArray _manifolds;
};

// The dispatcher's pool holds algorithms no larger than Bullet's own.
static_assert(sizeof(BodyAlgorithm) <= sizeof(btCompoundCompoundCollisionAlgorithm));

struct BodyAlgorithmFactory final : btCollisionAlgorithmCreateFunc {
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                   const btCollisionObjectWrapper*,
                                                   const btCollisionObjectWrapper*) override {
        return new (info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(BodyAlgorithm)))
            BodyAlgorithm(info);
    }
};

} // namespace

void RegisterBodyContacts(btCollisionDispatcher& dispatcher) {
    static BodyAlgorithmFactory factory;
    dispatcher.registerCollisionCreateFunc(COMPOUND_SHAPE_PROXYTYPE, COMPOUND_SHAPE_PROXYTYPE,
                                           &factory);
}
