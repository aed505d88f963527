// The physical world as a whole: stepping it, and asking what is where.
#pragma once

#include "Core/Bounds.h"
#include "Engine/Scene/Layer.h"

#include <optional>
#include <vector>

class Collider;
class Rigidbody;

// Good until the scene next changes.
struct RayHit {
    Collider* collider = nullptr;
    Rigidbody* body = nullptr; // null for a static collider
    Vec3 point;
    Vec3 normal;       // of the facet
    Vec3 smoothNormal; // blended from a mesh's vertex normals
    float distance = 0;
};

enum class Triggers { Ignore, Include };

namespace Physics {

inline constexpr Vec3 GRAVITY{0, -9.81f, 0};
// Further than anything in a scene.
inline constexpr float FAR = 100'000;
inline constexpr LayerMask SCENE_LAYERS = ~(Layer::Interface | Layer::MapPreview);

// The nearest surface that faces the ray. A ray that starts inside a collider does not hit it.
std::optional<RayHit> Raycast(const Ray& ray, float maxDistance = FAR,
                              LayerMask layers = SCENE_LAYERS,
                              Triggers triggers = Triggers::Ignore);

// The colliders that reach into the box. A mesh counts by its triangles, not by its inside.
std::vector<Collider*> OverlapBox(const Bounds& box, LayerMask layers = SCENE_LAYERS,
                                  Triggers triggers = Triggers::Ignore);

// Brings colliders and bodies to where their objects now are. Steps and queries do so themselves.
void ApplyPendingChanges();

// Advances the bodies and tells the listeners. The frame loop calls it for each physics step; call
// it yourself to run the world ahead. It does not run OnPhysicsStep.
void Simulate(float seconds);

// The frame loop's side.
namespace Driver {
// Puts the objects of interpolated bodies where the bodies really are.
void ShowExactPoses();
// Puts them between the last two steps.
void ShowInterpolatedPoses(float fraction);
// Once every object is gone.
void Shutdown();
} // namespace Driver

} // namespace Physics
