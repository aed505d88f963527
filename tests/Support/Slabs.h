// Plain pieces of road for tests on the real physics.
#pragma once

#include "Engine/Physics/Collider.h"
#include "Engine/Scene/Object.h"

// A closed slab under a path of poses. Its deck has smooth normals; its sides and ends are flat.
inline MeshPtr SweptSlab(const std::vector<Pose>& path, float width, float thickness = 0.5f) {
    const float half = width / 2;
    const Vec3 section[] = {
        {-half, 0, 0}, {half, 0, 0}, {half, -thickness, 0}, {-half, -thickness, 0}};
    const Vec3 normals[] = {Axis::UP, Axis::RIGHT, -Axis::UP, -Axis::RIGHT};
    MeshData mesh;
    const auto add = [&](const Pose& at, int corner, Vec3 normal) {
        return mesh.AddVertex({at * section[corner % 4], at.rotation * normal});
    };
    for (size_t i = 0; i + 1 < path.size(); ++i)
        for (int side = 0; side < 4; ++side)
            mesh.AddQuad(add(path[i], side, normals[side]), add(path[i + 1], side, normals[side]),
                         add(path[i + 1], side + 1, normals[side]),
                         add(path[i], side + 1, normals[side]));
    const Vec3 ahead = Axis::FORWARD;
    mesh.AddQuad(add(path.front(), 0, -ahead), add(path.front(), 1, -ahead),
                 add(path.front(), 2, -ahead), add(path.front(), 3, -ahead));
    mesh.AddQuad(add(path.back(), 3, ahead), add(path.back(), 2, ahead), add(path.back(), 1, ahead),
                 add(path.back(), 0, ahead));
    return MakeMesh(std::move(mesh));
}

// Centred on its origin, with its deck at height 0.
inline MeshPtr FlatSlab(float width, float length, float thickness = 0.5f) {
    return SweptSlab({{{0, 0, -length / 2}}, {{0, 0, length / 2}}}, width, thickness);
}

inline MeshCollider& Lay(const MeshPtr& mesh, const Pose& pose = {}) {
    Object& object = Object::Create("Slab");
    object.SetLocalPose(pose);
    return object.Add<MeshCollider>(mesh);
}
