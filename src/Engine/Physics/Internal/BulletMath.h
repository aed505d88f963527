// Bullet, and the way between its vectors and ours. It has no handedness of its own, so the numbers
// carry over as they are. Nothing outside Engine/Physics includes this folder.
#pragma once

#include "Core/Bounds.h"

#include <btBulletDynamicsCommon.h>

inline btVector3 ToBullet(Vec3 v) {
    return {v.x, v.y, v.z};
}

inline btTransform ToBullet(const Pose& pose) {
    const Quat q = pose.rotation;
    return btTransform(btQuaternion(q.x, q.y, q.z, q.w), ToBullet(pose.position));
}

inline Vec3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

inline Pose FromBullet(const btTransform& transform) {
    const btQuaternion q = transform.getRotation();
    return {FromBullet(transform.getOrigin()), Quat(q.w(), q.x(), q.y(), q.z())};
}

inline Bounds BoundsOf(const btCollisionShape& shape, const Pose& pose) {
    btVector3 min, max;
    shape.getAabb(ToBullet(pose), min, max);
    return {FromBullet(min), FromBullet(max)};
}

inline Bounds Inflated(const Bounds& bounds, float margin) {
    return {bounds.min - margin, bounds.max + margin};
}
