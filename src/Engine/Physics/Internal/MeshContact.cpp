#include "Engine/Physics/Internal/MeshContact.h"

#include "Engine/Physics/Internal/Simulation.h"

namespace {

// A body that reaches no deeper than this behind a facet's plane is sliding over it.
constexpr float SLIDING_DEPTH = 0.15f;
// A face that stands out no further than this from a neighbouring surface is a seam.
constexpr float SEAM_HEIGHT = 0.04f;
constexpr float SAME_DIRECTION = 0.999f;
constexpr float FACE_ON = 0.5f;
constexpr float FROM_BEHIND = -0.1f;
// Far beyond the distance at which Bullet lets go of a point.
constexpr float DROPPED_DISTANCE = 10;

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

struct Verdict {
    Vec3 onBody;
    Vec3 normal; // towards the body
    float distance;
};

// Nothing when there is no real contact.
std::optional<Verdict> Judge(const Verdict& found, const MeshContact& contact) {
    const Pose meshPose = contact.mesh.WorldPose(), bodyPose = contact.convex.WorldPose();
    const Facet facet = contact.mesh.FacetAt(contact.facet);
    const Vec3 normal = meshPose.rotation * Normalized(facet.normal);
    const std::array corners{meshPose * facet.corner, meshPose * (facet.corner + facet.edge1),
                             meshPose * (facet.corner + facet.edge2)};
    const auto heightOf = [&](Vec3 point) { return glm::dot(point - corners[0], normal); };
    const auto& shape = static_cast<const btConvexShape&>(*contact.convex.Shape());
    const Vec3 middle = BoundsOf(shape, bodyPose).Center();
    const float agreement = glm::dot(found.normal, normal);

    // The far side of a slab must not pull in a body that has struck deep into the near one.
    if ((heightOf(middle) < 0 && agreement > FACE_ON) ||
        IsInSeam(found.onBody - found.normal * found.distance, corners, normal, contact.convex))
        return std::nullopt;
    if (agreement > SAME_DIRECTION)
        return found;

    const Vec3 inward = glm::conjugate(bodyPose.rotation) * -normal;
    const Vec3 deepest = bodyPose * FromBullet(shape.localGetSupportingVertex(ToBullet(inward)));
    if (heightOf(deepest) > -SLIDING_DEPTH)
        return Verdict{found.onBody, normal, heightOf(found.onBody)};

    // Stuck in the facet, the shortest way out may lead sideways or right through it.
    const Ray down{meshPose.Inverse() * middle, -Normalized(facet.normal)};
    if (found.distance < -SLIDING_DEPTH && facet.Intersect(down, Physics::FAR))
        return Verdict{deepest, normal, heightOf(deepest)};
    return agreement < FROM_BEHIND ? std::nullopt : std::optional(found);
}

} // namespace

bool MendMeshContact(btManifoldPoint& point, const btCollisionObjectWrapper& first,
                     const btCollisionObjectWrapper& second, const MeshContact& contact) {
    const float side = contact.meshIsFirst ? -1 : 1;
    btVector3& onMesh = contact.meshIsFirst ? point.m_positionWorldOnA : point.m_positionWorldOnB;
    btVector3& onBody = contact.meshIsFirst ? point.m_positionWorldOnB : point.m_positionWorldOnA;
    const Verdict found{FromBullet(onBody), FromBullet(point.m_normalWorldOnB) * side,
                        point.getDistance()};
    const std::optional<Verdict> judged = Judge(found, contact);

    const Verdict verdict = judged.value_or(Verdict{found.onBody, found.normal, DROPPED_DISTANCE});
    point.m_normalWorldOnB = ToBullet(verdict.normal * side);
    point.m_distance1 = verdict.distance;
    onBody = ToBullet(verdict.onBody);
    onMesh = ToBullet(verdict.onBody - verdict.normal * verdict.distance);
    point.m_localPointA =
        first.getCollisionObject()->getWorldTransform().invXform(point.m_positionWorldOnA);
    point.m_localPointB =
        second.getCollisionObject()->getWorldTransform().invXform(point.m_positionWorldOnB);
    return judged.has_value();
}
