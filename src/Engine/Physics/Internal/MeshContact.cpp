#include "Engine/Physics/Internal/MeshContact.h"

#include "Engine/Physics/Internal/Simulation.h"

namespace {

// A body that reaches no deeper than this behind a facet's plane is sliding over it.
constexpr float SLIDING_DEPTH = 0.15f;
// A face that stands out no further than this from a neighbouring surface is a seam.
constexpr float SEAM_HEIGHT = 0.04f;
constexpr float SAME_DIRECTION = 0.999f;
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

} // namespace

bool MendMeshContact(btManifoldPoint& point, const btCollisionObjectWrapper& first,
                     const btCollisionObjectWrapper& second, const MeshContact& contact) {
    const float side = contact.meshIsFirst ? -1 : 1;
    btVector3& onMesh = contact.meshIsFirst ? point.m_positionWorldOnA : point.m_positionWorldOnB;
    const Vec3 onBody =
        FromBullet(contact.meshIsFirst ? point.m_positionWorldOnB : point.m_positionWorldOnA);
    const Vec3 found = FromBullet(point.m_normalWorldOnB) * side;

    const auto rewrite = [&](Vec3 normal, float distance) {
        point.m_normalWorldOnB = ToBullet(normal * side);
        point.m_distance1 = distance;
        onMesh = ToBullet(onBody - normal * distance);
        const auto& mesh = *(contact.meshIsFirst ? first : second).getCollisionObject();
        (contact.meshIsFirst ? point.m_localPointA : point.m_localPointB) =
            mesh.getWorldTransform().invXform(onMesh);
    };

    const Pose meshPose = contact.mesh.WorldPose(), bodyPose = contact.convex.WorldPose();
    const Facet facet = contact.mesh.FacetAt(contact.facet);
    const Vec3 normal = meshPose.rotation * Normalized(facet.normal);
    const std::array corners{meshPose * facet.corner, meshPose * (facet.corner + facet.edge1),
                             meshPose * (facet.corner + facet.edge2)};
    if (IsInSeam(FromBullet(onMesh), corners, normal, contact.convex)) {
        rewrite(found, DROPPED_DISTANCE);
        return false;
    }
    const float agreement = glm::dot(found, normal);
    if (agreement > SAME_DIRECTION)
        return true;

    const auto& shape = static_cast<const btConvexShape&>(*contact.convex.Shape());
    const Vec3 inward = glm::conjugate(bodyPose.rotation) * -normal;
    const Vec3 deepest = bodyPose * FromBullet(shape.localGetSupportingVertex(ToBullet(inward)));
    if (glm::dot(corners[0] - deepest, normal) < SLIDING_DEPTH) {
        rewrite(normal, glm::dot(onBody - corners[0], normal));
    } else if (agreement < FROM_BEHIND) {
        rewrite(found, DROPPED_DISTANCE);
        return false;
    }
    return true;
}
