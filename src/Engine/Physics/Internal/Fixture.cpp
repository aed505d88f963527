/*
 * Gives a collider its Bullet shape and a place in the world, either as a child of a live
 * Rigidbody's compound or as a static object of its own. MarkStale hands the fixture to the
 * simulation, and Refresh does the work: it detaches, measures the object, reshapes and attaches
 * again. `_placement` is relative to the body while there is one and to the world otherwise, a
 * difference that WorldPose hides from the facet and ray queries.
 */
#include "Engine/Physics/Internal/Fixture.h"

#include "Engine/Physics/Internal/Simulation.h"
#include "Engine/Scene/Object.h"

namespace {

// Keeps a shape from becoming entirely flat along an axis.
constexpr float MIN_SCALE = 1e-4f;
constexpr float HULL_MARGIN = 0.02f;

// Raised before use, so ids begin at 1 and follow the order of creation.
uint64_t lastId = 0;

// The sign survives, so a mirrored object stays mirrored: -0.00001 becomes -0.0001, and 0 becomes
// 0.0001.
Vec3 AwayFromZero(Vec3 scale) {
    for (int axis = 0; axis < 3; ++axis)
        scale[axis] = std::copysign(std::max(std::abs(scale[axis]), MIN_SCALE), scale[axis]);
    return scale;
}

// Across first: most facets near a wheel lie beside its ray, not above or below it.
bool Apart(const Bounds& a, const Bounds& b) {
    return a.max.x < b.min.x || a.min.x > b.max.x || a.max.z < b.min.z || a.min.z > b.max.z ||
           a.max.y < b.min.y || a.min.y > b.max.y;
}

// The conjugate is the inverse only for a unit rotation. No scale is involved, so distances along
// the ray are the same in both spaces.
Ray IntoSpaceOf(const Pose& pose, const Ray& ray) {
    const Quat inverse = glm::conjugate(pose.rotation);
    return {inverse * (ray.origin - pose.position), inverse * ray.direction};
}

} // namespace

// Cars meet each other by their boxes alone. Their hulls lie within those boxes, so hulls that met
// as well would add nothing but a costly test between every two cars of a pack.
LayerMask LayersMetBy(Layer layer) {
    // Every pairing is entered from both sides, and must stay so: LayersMeet asks the table about
    // one of the two fixtures only.
    switch (layer) {
    case Layer::Default: return Layer::Default | Layer::CarBody | Layer::HullOnly;
    case Layer::CarBody: return Layer::Default | Layer::HullOnly;
    case Layer::HullOnly: return Layer::Default | Layer::CarBody;
    case Layer::CarFullCollider: return Layer::CarFullCollider;
    default: return {};
    }
}

Fixture::Fixture(Collider& collider) : collider(collider), id(++lastId) {
    using Kind = Collider::Form::Kind;
    // A sphere is worked out from its radius and has no geometry, so a null `_geometry` elsewhere
    // sends a ray to RaycastSphere.
    switch (collider._form.kind) {
    case Kind::Box: _geometry = Geometry::UnitCube(); break;
    case Kind::Convex: _geometry = Geometry::OfHull(collider._form.mesh); break;
    case Kind::Mesh: _geometry = Geometry::OfTriangles(collider._form.mesh); break;
    case Kind::Sphere: break;
    }
    _object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    _object.forceActivationState(ISLAND_SLEEPING);
    MarkStale();
}

Fixture::~Fixture() {
    // Whatever holds the shape or the object must let go of it before they are destroyed.
    Detach();
    Simulation::Get().Forget(*this);
}

void Fixture::MarkStale() {
    Simulation::Get().MarkStale(*this);
}

bool Fixture::IsCarriedAlong() const {
    // True while the body is itself moving the object, which leaves the fixture's place within the
    // body unchanged.
    return _body && _body->IsShowingPose();
}

void Fixture::Refresh() {
    using Kind = Collider::Form::Kind;
    // Comes first because Reshape may destroy a shape that the compound or the world still points
    // to. If the checks below fail, the fixture simply stays detached.
    Detach();
    const Collider::Form& form = collider._form;
    const Object& object = collider.GetObject();
    // A mesh has its points in the object's space and needs just the object's scale. A box or
    // sphere is a unit form, moved to the centre of its bounds and stretched by their size: size
    // 2, 1, 4 on an object scaled by 2 gives 4, 2, 8.
    const Vec3 center = form.mesh ? Vec3(0) : form.bounds.Center();
    const Vec3 scale = object.WorldScale() * (form.mesh ? Vec3(1) : form.bounds.Size());
    _placement = {object.PointToWorld(center), glm::normalize(object.Rotation())};
    if ((!_geometry && form.kind != Kind::Sphere) || !IsFinite(scale) ||
        !IsFinite(_placement.position) || !IsFinite(_placement.rotation))
        return;

    _layer = object.GetLayer();
    _isTrigger = collider.IsTrigger();
    Reshape(AwayFromZero(scale));
    // A trigger does not join the compound, even on a body's object, and becomes an object of its
    // own.
    if (Rigidbody* owner = collider.Body(); owner && owner->IsLive() && !_isTrigger) {
        _body = owner->_body.get();
        // From world space to the body's, so that the fixture need not be placed again when the
        // body moves.
        _placement = owner->GetObject().WorldPose().Inverse() * _placement;
        _body->Add(*this);
    } else {
        // Set on every refresh, as Reshape may have replaced the shape.
        _object.setCollisionShape(_shape.get());
        _object.setWorldTransform(ToBullet(_placement));
        Simulation::Get().AddStatic(_object, _isTrigger);
    }
}

void Fixture::Detach() {
    // `_body` is cleared before the call, so a second Detach finds nothing to do. A broadphase
    // handle exists only while the object is in the world.
    if (_body)
        std::exchange(_body, nullptr)->Remove(*this);
    else if (_object.getBroadphaseHandle())
        Simulation::Get().RemoveStatic(_object);
}

void Fixture::Reshape(Vec3 scale) {
    using Kind = Collider::Form::Kind;
    // A collider that has merely moved keeps its shape, which spares a hull or box from being
    // built again.
    if (std::exchange(_scale, scale) == scale)
        return;
    // Half-sizes must be positive, and mirroring changes neither a box nor a sphere.
    const btVector3 half = ToBullet(glm::abs(scale) / 2.0f);
    switch (collider._form.kind) {
    case Kind::Box: _shape = std::make_unique<btBoxShape>(half); break;
    // A sphere cannot be stretched, so the longest axis decides: half-sizes 1, 2, 1.5 give a
    // radius of 2.
    case Kind::Sphere: _shape = std::make_unique<btSphereShape>(half[half.maxAxis()]); break;
    case Kind::Mesh:
        // The triangle tree is borrowed from the geometry and scaled on the fly, so it must live
        // as long as this shape.
        _shape =
            std::make_unique<btScaledBvhTriangleMeshShape>(&_geometry->Tree(), ToBullet(scale));
        break;
    case Kind::Convex:
        auto hull = std::make_unique<btConvexHullShape>();
        for (const Vec3& point : _geometry->Points())
            hull->addPoint(ToBullet(point * scale), false);
        hull->setMargin(HULL_MARGIN);
        hull->recalcLocalAabb();
        _shape = std::move(hull);
        break;
    }
    _shape->setUserPointer(this);
}

Pose Fixture::WorldPose() const {
    // The simulated pose does not take in a move by hand that is still pending.
    return _body ? _body->SimulatedPose() * _placement : _placement;
}

bool Fixture::LayersMeet(const Fixture& other) const {
    return LayersMetBy(_layer).Has(other._layer);
}

// Either body's exclusion is enough to keep the two apart, so the answer is the same whichever
// fixture is asked.
bool Fixture::CollidesWith(const Fixture& other) const {
    return LayersMeet(other) && !(_body && _body->ExcludedLayers().Has(other._layer)) &&
           !(other._body && other._body->ExcludedLayers().Has(_layer));
}

void Fixture::FindFacets(const Bounds& box, std::vector<Facet>& found) const {
    // A sphere adds nothing, and what is already in `found` stays.
    if (_geometry)
        _geometry->FindFacets(InOwnSpace(box), _scale, found);
}

std::optional<Geometry::Query> Fixture::QueryFor(const Bounds& box) const {
    using Kind = Collider::Form::Kind;
    if (!_geometry || collider._form.kind != Kind::Mesh)
        return std::nullopt;
    return _geometry->QueryFor(InOwnSpace(box), _scale);
}

// Meant for a query that this fixture's QueryFor returned, which implies that there is a geometry.
void Fixture::FilterFacets(std::span<const Facet> facets, const Geometry::Query& query,
                           std::vector<Facet>& found) const {
    _geometry->Filter(facets, query, found);
}

Bounds Fixture::InOwnSpace(const Bounds& box) const {
    // The result encloses the turned box and so may be larger than it: a query can bring in extra
    // facets but does not lose any. Scale is left in and passed on separately.
    return box.Transformed(WorldPose().Inverse().Matrix());
}

std::optional<RayHit> Fixture::Raycast(const Ray& ray, float maxDistance) const {
    // Shared by all fixtures to reuse its storage, so this overload must not run on two threads at
    // once.
    static std::vector<Facet> facets;
    facets.clear();
    if (_geometry)
        _geometry->FindFacets(IntoSpaceOf(WorldPose(), ray), maxDistance, _scale, facets);
    return Raycast(ray, maxDistance, facets);
}

// `boxes` is either empty or holds one box for each facet, in the same order and in the fixture's
// own space.
std::optional<RayHit> Fixture::Raycast(const Ray& ray, float maxDistance,
                                       std::span<const Facet> facets,
                                       std::span<const Bounds> boxes) const {
    if (!_geometry)
        return RaycastSphere(ray, maxDistance);
    const Pose pose = WorldPose();
    const Ray local = IntoSpaceOf(pose, ray);
    Bounds reach{local.origin, local.origin};
    reach.Enclose(local.At(maxDistance));
    const Facet* nearest = nullptr;
    // Starts at the limit and shrinks with each hit, so a later facet has to be nearer to replace
    // the one found.
    Facet::Hit hit{maxDistance, {}};
    for (size_t i = 0; i < facets.size(); ++i) {
        if (!boxes.empty() && Apart(boxes[i], reach))
            continue;
        if (const auto nearer = facets[i].Intersect(local, hit.distance)) {
            hit = *nearer;
            nearest = &facets[i];
        }
    }
    if (!nearest)
        return std::nullopt;
    return HitAt(ray, hit.distance, pose.rotation * glm::normalize(nearest->normal),
                 pose.rotation * _geometry->SmoothNormal(*nearest, hit.weights, _scale));
}

std::optional<RayHit> Fixture::RaycastSphere(const Ray& ray, float maxDistance) const {
    const float radius = static_cast<const btSphereShape&>(*_shape).getRadius();
    const Vec3 center = WorldPose().position;
    // The distance along the ray to the point nearest the centre, which needs a unit direction.
    // From 5 away, straight at a sphere of radius 1, it is 5; `inside` is then 1 and the hit lies
    // at 4.
    const float abreast = glm::dot(center - ray.origin, ray.direction);
    const float inside = radius * radius - SqrLength(ray.At(abreast) - center);
    if (inside < 0)
        return std::nullopt;
    const float distance = abreast - std::sqrt(inside);
    // From inside the sphere the entry point lies behind the origin, which counts as no hit.
    if (distance < 0 || distance > maxDistance)
        return std::nullopt;
    const Vec3 normal = (ray.At(distance) - center) / radius;
    return HitAt(ray, distance, normal, normal);
}

RayHit Fixture::HitAt(const Ray& ray, float distance, Vec3 normal, Vec3 smoothNormal) const {
    // The body is null for a fixture that stands in the world by itself.
    return {&collider, _body ? &_body->owner : nullptr, ray.At(distance), normal, smoothNormal,
            distance};
}
