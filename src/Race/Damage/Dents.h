// The arithmetic of a dent: how hard a blow is, which way it pushes, and what it does to a vertex.
#pragma once

#include "Core/Bytes.h"
#include "Engine/Render/Mesh.h"

#include <span>

namespace CarDamage {

struct DamageSettings {
    float strength = 0; // 1 or more is indestructible
    float damageFactor = 2;
    float scratchesFactor = 7;
    float maxCollisionMagnitude = 100;
    float minImpulse = 50;
    // A vertex can be pushed in by between these two, in metres, as a noise of this scale says.
    float noiseTile = 2.1f;
    float minDistance = 0.12f;
    float maxDistance = 0.3f;
    float collisionIgnoreHeight = 0; // in the car's space
    float collisionTimeGap = 0.05f;
    bool calculateNormals = true;
};

// How deep the vertex at this place of the car may go.
float GenerateNoise(Vec3 place, const DamageSettings& settings);

// The size of a blow at this speed. It sets both the depth and the width of the dent.
float CollisionMagnitude(float speed, const DamageSettings& settings);

// 1 for a blow square on the surface and towards the car's middle, down to 0 for a graze.
float SurfaceDot(Vec3 normal, Vec3 direction, Vec3 toCar);

// One blow on one mesh, in the mesh's space.
struct DamageJob {
    Vec3 localPos;
    Vec3 clampedTranslation;
    float surfaceDot = 1;
    float clampedColMag = 0;
    float massFactor = 1;
    float scratchesFactor = 0;

    bool Reaches(const Bounds& bounds) const;
    // Moves the vertex, to no more than `maxDistance` from `undamaged`, and adds to `scratches`.
    // False when it is out of reach.
    bool Apply(Vec3& position, Vec4& scratches, Vec3 undamaged, float maxDistance) const;
};

// A blow as it was dealt, in the space of the car: dealt again to the same undamaged car, it makes
// the same dent.
struct Blow {
    Vec3 point;
    Vec3 normal;
    Vec3 force; // a velocity
    float limit = 0;
    float massFactor = 1;

    bool operator==(const Blow&) const = default;
};

// Eleven little-endian floats a blow. Unpacking stops at the first that is incomplete or not
// finite, so that what another device sent cannot blow a car up.
Bytes PackBlows(std::span<const Blow> blows);
std::vector<Blow> UnpackBlows(ByteSpan bytes);

} // namespace CarDamage
