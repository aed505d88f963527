// A live collider as the simulation holds it: part of a body's shape, or standing alone in the
// broad phase. Triggers always stand alone.
#pragma once

#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Internal/Geometry.h"
#include "Engine/Physics/Physics.h"

#include <span>

class Body;

// Which layers collide with, and set off triggers on, which.
LayerMask LayersMetBy(Layer layer);

class Fixture {
public:
    explicit Fixture(Collider& collider);
    ~Fixture();

    // Null for the compound shape of a body.
    static Fixture* Of(const btCollisionShape& shape) {
        return static_cast<Fixture*>(shape.getUserPointer());
    }

    Collider& collider;
    // Never used twice, and rising in the order of creation.
    const uint64_t id;

    void MarkStale();
    // Whether its object is only being moved to where its body already is.
    bool IsCarriedAlong() const;
    // Catches up with the collider and its object.
    void Refresh();
    // Takes it out of its body or of the broad phase, until the next refresh.
    void Detach();

    Body* GetBody() const { return _body; }
    Layer GetLayer() const { return _layer; }
    bool IsTrigger() const { return _isTrigger; }
    btCollisionShape* Shape() const { return _shape.get(); }
    // Of the shape: within its body, or in the world when it stands alone.
    const Pose& Placement() const { return _placement; }
    Pose WorldPose() const;

    // Whether the two stop each other, by their layers and what their bodies exclude.
    bool CollidesWith(const Fixture& other) const;
    bool LayersMeet(const Fixture& other) const;

    // Appends the facets near a box in world space.
    void FindFacets(const Bounds& box, std::vector<Facet>& found) const;
    // How FindFacets puts a box to the search tree; none without a tree.
    std::optional<Geometry::Query> QueryFor(const Bounds& box) const;
    // Those of these facets that FindFacets would find for the query, in the same order.
    void FilterFacets(std::span<const Facet> facets, const Geometry::Query& query,
                      std::vector<Facet>& found) const;
    std::optional<RayHit> Raycast(const Ray& ray, float maxDistance) const;
    // Tries only these facets; with their boxes, only those whose box the ray reaches.
    std::optional<RayHit> Raycast(const Ray& ray, float maxDistance, std::span<const Facet> facets,
                                  std::span<const Bounds> boxes = {}) const;

private:
    friend class Simulation;

    void Reshape(Vec3 scale);
    Bounds InOwnSpace(const Bounds& box) const;
    std::optional<RayHit> RaycastSphere(const Ray& ray, float maxDistance) const;
    RayHit HitAt(const Ray& ray, float distance, Vec3 normal, Vec3 smoothNormal) const;

    Geometry::Ptr _geometry; // none for a sphere
    std::unique_ptr<btCollisionShape> _shape;
    btCollisionObject _object; // while it stands alone
    Body* _body = nullptr;
    Pose _placement;
    Vec3 _scale{0};
    Layer _layer = Layer::Default;
    bool _isTrigger = false;
    std::optional<size_t> _staleSlot; // in the simulation's list
};
