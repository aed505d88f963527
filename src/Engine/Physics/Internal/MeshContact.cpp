#include "Engine/Physics/Internal/MeshContact.h"

#include "Engine/Physics/Internal/Simulation.h"

#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>

namespace {

// A body that reaches no deeper than this behind a facet's plane is sliding over it.
constexpr float SLIDING_DEPTH = 0.15f;
// A face that stands out no further than this from a neighbouring surface is a seam.
constexpr float SEAM_HEIGHT = 0.04f;
// Nearer than this is a contact, which the solver then keeps from closing too fast.
constexpr float CONTACT_RANGE = 0.04f;
// Cosines between a contact's normal and its facet's.
constexpr float FACE_ON = 0.5f;
constexpr float FROM_BEHIND = -0.1f;
// More than rounding can put between a height measured from the body's box and one measured from
// the body itself.
constexpr float BOX_SLACK = 0.01f;

struct MeshPoint {
    Vec3 onMesh;
    Vec3 normal; // towards the body
    float distance;
};

// Whether the point lies at the very rim of a face that another surface covers, as the end of one
// slab is covered by the next. Everything is in world space.
bool IsInSeam(Vec3 point, const std::array<Vec3, 3>& corners, Vec3 normal, const Fixture& body) {
    for (size_t i = 0; i < 3; ++i) {
        const Vec3 outward = Normalized(glm::cross(corners[(i + 1) % 3] - corners[i], normal));
        const float inset = glm::dot(corners[i] - point, outward);
        if (inset > SEAM_HEIGHT)
            continue;
        const Ray down{point + normal * SEAM_HEIGHT + outward * (inset + SEAM_HEIGHT), -outward};
        const Bounds around = Bounds::Around(down.origin, Vec3(4 * SEAM_HEIGHT));
        bool covered = false;
        Simulation::Get().ForFixturesNear(around, {Layer::Default}, [&](Fixture& other) {
            if (!covered && other.GetBody() != body.GetBody())
                if (const auto hit = other.Raycast(down, 2 * SEAM_HEIGHT))
                    covered = glm::dot(hit->normal, outward) > 0.7f;
        });
        if (covered)
            return true;
    }
    return false;
}

// Worked out around the body's own origin, where floats are finest.
std::optional<MeshPoint> NearestPoint(const btConvexShape& shape, const Pose& pose,
                                      const std::array<Vec3, 3>& corners) {
    btTriangleShape triangle(ToBullet(corners[0] - pose.position),
                             ToBullet(corners[1] - pose.position),
                             ToBullet(corners[2] - pose.position));
    triangle.setMargin(0);
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver penetration;
    btGjkPairDetector::ClosestPointInput input;
    input.m_transformA = ToBullet(Pose{{}, pose.rotation});
    input.m_transformB.setIdentity();
    btPointCollector nearest;
    btGjkPairDetector(&shape, &triangle, &simplex, &penetration)
        .getClosestPoints(input, nearest, nullptr);
    if (!nearest.m_hasResult || nearest.m_distance > CONTACT_RANGE)
        return std::nullopt;
    return MeshPoint{FromBullet(nearest.m_pointInWorld) + pose.position,
                     FromBullet(nearest.m_normalOnBInWorld), nearest.m_distance};
}

class FacetTester {
public:
    FacetTester(const Fixture& convex, const Fixture& mesh)
        : _convex(convex), _shape(static_cast<const btConvexShape&>(*convex.Shape())),
          _pose(convex.WorldPose()), _meshPose(mesh.WorldPose()), _bounds(BoundsOf(_shape, _pose)) {
        const Bounds box = BoundsOf(_shape, {});
        const Pose inMesh = _meshPose.Inverse() * _pose;
        _boxCenter = inMesh * box.Center();
        _boxExtents = box.Extents();
        _boxAxes = {inMesh.Right(), inMesh.Up(), inMesh.Forward()};
    }

    Bounds Range() const { return Inflated(_bounds, CONTACT_RANGE); }

    std::optional<MeshPoint> Meet(const Facet& local) const {
        if (!IsWithinReach(local))
            return std::nullopt;
        const Quat turn = _meshPose.rotation;
        const Facet facet{_meshPose * local.corner, turn * local.edge1, turn * local.edge2,
                          turn * local.normal};
        if (SqrLength(facet.normal) == 0)
            return std::nullopt;
        const Vec3 normal = glm::normalize(facet.normal);
        const auto heightOf = [&](Vec3 point) { return glm::dot(point - facet.corner, normal); };
        const auto isOver = [&](Vec3 point) {
            const Ray down{point + normal * (1 - heightOf(point)), -normal};
            return facet.Intersect(down, 2).has_value();
        };

        const Vec3 deepest = FurthestAlong(-normal);
        const float height = heightOf(deepest);
        if (height > CONTACT_RANGE || heightOf(FurthestAlong(normal)) < CONTACT_RANGE)
            return std::nullopt;
        const bool sliding = height > -SLIDING_DEPTH;
        const bool inFront = heightOf(_bounds.Center()) > 0;
        const std::array corners{facet.corner, facet.corner + facet.edge1,
                                 facet.corner + facet.edge2};

        std::optional<MeshPoint> point;
        if (sliding ? isOver(deepest) : inFront && isOver(_bounds.Center()) && isOver(deepest))
            point = {deepest - normal * height, normal, height};
        // Of the facets that get this far, most lie off to the side of the body, where the costly
        // search for the nearest points would find none within range. Its box tells so first.
        else if (!IsBesideBox(local))
            point = NearestPoint(_shape, _pose, corners);
        if (!point || IsInSeam(point->onMesh, corners, normal, _convex))
            return std::nullopt;

        if (sliding) {
            const Vec3 onBody = point->onMesh + point->normal * point->distance;
            return MeshPoint{onBody - normal * heightOf(onBody), normal, heightOf(onBody)};
        }
        // The far side of a slab must not draw in a body that has struck deep into the near one.
        const float agreement = glm::dot(point->normal, normal);
        const bool wrongWay = agreement < FROM_BEHIND || (agreement > FACE_ON && !inFront);
        return wrongWay ? std::nullopt : point;
    }

private:
    // Most facets lie well below the body or beside it. Its own box tells so without a search for
    // its furthest points, and never rules out a facet that they would let in. In the mesh's space.
    bool IsWithinReach(const Facet& facet) const {
        const float length = glm::length(facet.normal);
        if (!(length > 0))
            return true;
        const Vec3 normal = facet.normal / length;
        const float height = glm::dot(_boxCenter - facet.corner, normal);
        const float reach = std::abs(glm::dot(_boxAxes[0], normal)) * _boxExtents.x +
                            std::abs(glm::dot(_boxAxes[1], normal)) * _boxExtents.y +
                            std::abs(glm::dot(_boxAxes[2], normal)) * _boxExtents.z + BOX_SLACK;
        return height - reach <= CONTACT_RANGE && height + reach >= CONTACT_RANGE;
    }

    // Whether the facet lies beyond the body's own box, and more than a contact's range from it,
    // along one of the box's axes. In the mesh's space.
    bool IsBesideBox(const Facet& facet) const {
        const std::array corners{facet.corner, facet.corner + facet.edge1,
                                 facet.corner + facet.edge2};
        for (size_t axis = 0; axis < 3; ++axis) {
            float low = INFINITY, high = -INFINITY;
            for (const Vec3& corner : corners) {
                const float along = glm::dot(corner - _boxCenter, _boxAxes[axis]);
                low = std::min(low, along);
                high = std::max(high, along);
            }
            const float reach = _boxExtents[int(axis)] + CONTACT_RANGE + BOX_SLACK;
            if (low > reach || high < -reach)
                return true;
        }
        return false;
    }

    Vec3 FurthestAlong(Vec3 direction) const {
        const Vec3 local = glm::conjugate(_pose.rotation) * direction;
        return _pose * FromBullet(_shape.localGetSupportingVertex(ToBullet(local)));
    }

    const Fixture& _convex;
    const btConvexShape& _shape;
    Pose _pose, _meshPose;
    Bounds _bounds;
    // The body's own box, as the mesh sees it.
    Vec3 _boxCenter, _boxExtents;
    std::array<Vec3, 3> _boxAxes;
};

class MeshAlgorithm final : public btCollisionAlgorithm {
public:
    using btCollisionAlgorithm::btCollisionAlgorithm;

    ~MeshAlgorithm() override {
        if (_manifold)
            m_dispatcher->releaseManifold(_manifold);
    }

    void processCollision(const btCollisionObjectWrapper* convex,
                          const btCollisionObjectWrapper* mesh, const btDispatcherInfo&,
                          btManifoldResult* result) override {
        if (convex->getCollisionShape()->isConcave())
            std::swap(convex, mesh);
        if (!_manifold)
            _manifold = m_dispatcher->getNewManifold(convex->getCollisionObject(),
                                                     mesh->getCollisionObject());
        result->setPersistentManifold(_manifold);

        const Fixture& surface = *Fixture::Of(*mesh->getCollisionShape());
        const Fixture& body = *Fixture::Of(*convex->getCollisionShape());
        const FacetTester tester(body, surface);
        static std::vector<Facet> facets;
        facets.clear();
        // The body has looked around already, for its wheels.
        if (!body.GetBody() || !body.GetBody()->Near().FindFacets(surface, tester.Range(), facets))
            surface.FindFacets(tester.Range(), facets);
        for (const Facet& facet : facets)
            if (const auto point = tester.Meet(facet))
                result->addContactPoint(ToBullet(point->normal), ToBullet(point->onMesh),
                                        point->distance);
        result->refreshContactPoints();
    }

    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }

    void getAllContactManifolds(btManifoldArray& manifolds) override {
        if (_manifold)
            manifolds.push_back(_manifold);
    }

private:
    btPersistentManifold* _manifold = nullptr;
};

struct MeshAlgorithmFactory final : btCollisionAlgorithmCreateFunc {
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                   const btCollisionObjectWrapper*,
                                                   const btCollisionObjectWrapper*) override {
        return new (info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(MeshAlgorithm)))
            MeshAlgorithm(info);
    }
};

} // namespace

void RegisterMeshContacts(btCollisionDispatcher& dispatcher) {
    static MeshAlgorithmFactory factory;
    constexpr int MESH = SCALED_TRIANGLE_MESH_SHAPE_PROXYTYPE;
    for (const int convex :
         {BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, CONVEX_HULL_SHAPE_PROXYTYPE}) {
        dispatcher.registerCollisionCreateFunc(convex, MESH, &factory);
        dispatcher.registerCollisionCreateFunc(MESH, convex, &factory);
    }
}
