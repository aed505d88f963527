// The shapes that bodies meet and rays hit. A collider belongs to the nearest Rigidbody at or above
// its object. Without one it is static: it follows its object and costs nothing per step.
#pragma once

#include "Core/Bounds.h"
#include "Engine/Physics/PhysicsMaterial.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Scene/Component.h"

class Fixture;
class Rigidbody;

class Collider : public Component {
public:
    ~Collider() override;

    PhysicsMaterial material;

    // A trigger stops nothing; it reports the bodies that enter it to TriggerListeners.
    bool IsTrigger() const { return _isTrigger; }
    Collider& SetTrigger(bool isTrigger = true);

    // Null for a static collider.
    Rigidbody* Body() const;

    // In the object's own space, before its scale.
    const Bounds& LocalBounds() const { return _form.bounds; }
    Bounds WorldBounds() const;

protected:
    struct Form {
        enum class Kind { Box, Sphere, Convex, Mesh };

        Kind kind = Kind::Box;
        Bounds bounds;
        MeshPtr mesh;
    };

    explicit Collider(Form form);
    void SetForm(Form form);

    void OnEnabled() override;
    void OnDisabled() override;
    void OnMoved() override;

private:
    friend class Fixture;
    friend class Rigidbody;

    void MarkStale();

    Form _form;
    bool _isTrigger = false;
    std::unique_ptr<Fixture> _fixture; // while live
};

class BoxCollider : public Collider {
public:
    // A side may be zero.
    explicit BoxCollider(Vec3 size = Vec3(1), Vec3 center = {});

    Vec3 Size() const { return LocalBounds().Size(); }
    Vec3 Center() const { return LocalBounds().Center(); }
};

// Stays round under an uneven scale, by taking the largest.
class SphereCollider : public Collider {
public:
    explicit SphereCollider(float radius = 0.5f, Vec3 center = {});
};

// The tightest shape without hollows around some points. Keep them few: a few dozen.
class ConvexCollider : public Collider {
public:
    explicit ConvexCollider(const MeshPtr& mesh);
    explicit ConvexCollider(const std::vector<Vec3>& points);
};

// The triangles themselves, solid from the front only. For static objects and kinematic bodies.
// Colliders of one mesh share its search tree, and wheels roll on its vertex normals.
class MeshCollider : public Collider {
public:
    explicit MeshCollider(const MeshPtr& mesh);
};
