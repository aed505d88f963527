/*
 * Ties the shape that a collider describes to a physics fixture that exists only while the
 * collider is enabled. The constructors fill a Form, OnEnabled builds the Fixture from the
 * collider, and OnDisabled drops it. Later changes mark a living fixture stale, except for a new
 * form, which rebuilds it.
 */
#include "Engine/Physics/Collider.h"

#include "Engine/Physics/Internal/Fixture.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Scene/Object.h"

namespace {

MeshPtr PointCloud(const std::vector<Vec3>& points) {
    MeshData data;
    for (const Vec3& point : points)
        data.AddVertex({.position = point});
    return MakeMesh(std::move(data));
}

} // namespace

Collider::Collider(Form form) : _form(std::move(form)) {}
Collider::~Collider() = default;

Collider& Collider::SetTrigger(bool isTrigger) {
    _isTrigger = isTrigger;
    MarkStale();
    return *this;
}

Rigidbody* Collider::Body() const {
    // The search stops at the nearest body: if that one is disabled, the collider counts as
    // static, even below an enabled one further up.
    Rigidbody* body = GetObject().GetInParents<Rigidbody>();
    return body && body->IsEnabled() ? body : nullptr;
}

Bounds Collider::WorldBounds() const {
    return _form.bounds.Transformed(GetObject().WorldMatrix());
}

void Collider::SetForm(Form form) {
    _form = std::move(form);
    if (_fixture)
        _fixture = std::make_unique<Fixture>(*this);
}

void Collider::OnEnabled() {
    _fixture = std::make_unique<Fixture>(*this);
}

void Collider::OnDisabled() {
    _fixture.reset();
}

void Collider::OnMoved() {
    // A fixture that is carried along needs no refresh when its object moves.
    if (_fixture && !_fixture->IsCarriedAlong())
        _fixture->MarkStale();
}

void Collider::MarkStale() {
    if (_fixture)
        _fixture->MarkStale();
}

// A negative side counts by its absolute value: (-2, 1, 1) makes the same box as (2, 1, 1).
BoxCollider::BoxCollider(Vec3 size, Vec3 center)
    : Collider({Form::Kind::Box, Bounds::Around(center, glm::abs(size))}) {}

SphereCollider::SphereCollider(float radius, Vec3 center)
    : Collider({Form::Kind::Sphere, Bounds::Around(center, Vec3(2 * radius))}) {}

ConvexCollider::ConvexCollider(const MeshPtr& mesh)
    : Collider({Form::Kind::Convex, mesh->LocalBounds(), mesh}) {}

ConvexCollider::ConvexCollider(const std::vector<Vec3>& points)
    : ConvexCollider(PointCloud(points)) {}

MeshCollider::MeshCollider(const MeshPtr& mesh)
    : Collider({Form::Kind::Mesh, mesh->LocalBounds(), mesh}) {}
