#include "Race/Damage/DentFollower.h"

namespace CarDamage {
namespace {

// Past one surface, to look for the next.
constexpr float STEP_THROUGH = 0.0005f;
constexpr float REACH_MARGIN = 0.001f;

constexpr size_t BOTTOM = 1, LEFT = 3, CENTRE = 4, RIGHT = 5, TOP = 7;

// From `object`'s space into `space`'s. Exact when `space` lies above it, however far the car is
// from the world's origin.
Mat4 SpaceChange(const Object& object, const Object& space) {
    Mat4 change(1);
    for (const Object* at = &object; at; at = at->Parent()) {
        if (at == &space)
            return change;
        change = at->LocalPose().Matrix(at->LocalScale()) * change;
    }
    return glm::inverse(space.WorldMatrix()) * change;
}

// Which way the footprint faces, from the surface at the middle of its four sides.
Vec3 Facing(Vec3 left, Vec3 right, Vec3 bottom, Vec3 top) {
    return glm::cross(right - left, top - bottom);
}

} // namespace

void DentFollower::OnCreate() {
    _damage = GetObject().GetInParents<VehicleDamage>();
    if (!_damage || !GetObject().Parent())
        return;
    _damage->OnMeshesTaken.Subscribe(*this, &DentFollower::Take);
    _damage->OnReshaped.Subscribe(*this, &DentFollower::Follow);
    // Made after the car was.
    if (_damage->IsInitialized())
        Take();
}

void DentFollower::Take() {
    _rest = GetObject().LocalPose();
    const std::vector<Reaching> meshes = ReachingMeshes();
    for (size_t i = 0; i < SAMPLES; ++i) {
        const Vec2 across = Vec2(float(i % 3) - 1, float(i / 3) - 1) * _footprint * 0.5f;
        _pins[i] = PinsAt(meshes, _rest * Vec3(across, 0), _rest.Forward());
    }
    _corners = CornersWithin(meshes);
}

Bounds DentFollower::Reach() const {
    Bounds reach;
    for (const float x : {-0.5f, 0.5f})
        for (const float y : {-0.5f, 0.5f})
            for (const float z : {-_searchInFront, _searchBehind})
                reach.Enclose(_rest * Vec3(Vec2(x, y) * _footprint, z));
    return reach;
}

std::vector<DentFollower::Reaching> DentFollower::ReachingMeshes() const {
    const Bounds reach = Reach();
    std::vector<Reaching> meshes;
    for (const MeshRenderer* renderer : _damage->DeformedRenderers()) {
        const Mat4 toSpace = SpaceChange(renderer->GetObject(), *GetObject().Parent());
        if (!renderer->GetMesh() ||
            !renderer->GetMesh()->LocalBounds().Transformed(toSpace).Intersects(reach))
            continue;
        // A surface that a search meets lies within the reach; a little more stands in for the
        // rounding of the rays.
        const Bounds within =
            Bounds{reach.min - REACH_MARGIN, reach.max + REACH_MARGIN}.Transformed(
                glm::inverse(toSpace));
        meshes.push_back({renderer, renderer->GetMesh()->Data().TrianglesWithin(within)});
    }
    return meshes;
}

DentFollower::Layers DentFollower::PinsAt(std::span<const Reaching> meshes, Vec3 spot,
                                          Vec3 inward) const {
    const Object& space = *GetObject().Parent();
    const Vec3 origin = spot - inward * _searchInFront;
    Layers layers;
    for (const auto& [renderer, triangles] : meshes) {
        const Mat4 toSpace = SpaceChange(renderer->GetObject(), space);
        const Mat4 toMesh = glm::inverse(toSpace);
        const MeshData& data = renderer->GetMesh()->Data();
        Ray ray{Vec3(toMesh * Vec4(origin, 1)), Normalized(Mat3(toMesh) * inward)};
        // Beyond the triangles within reach, a hit would have been too far to take.
        while (const std::optional<MeshHit> hit = data.Raycast(ray, INFINITY, triangles)) {
            Pin pin{*renderer,
                    {data.indices[hit->triangle], data.indices[hit->triangle + 1],
                     data.indices[hit->triangle + 2]},
                    hit->weights};
            const std::optional<Vec3> point = Where(pin);
            // Measured in this space, which the mesh's may scale.
            if (!point || glm::dot(*point - origin, inward) > _searchInFront + _searchBehind)
                break;
            pin.rest = *point;
            pin.restGap = glm::dot(*point - spot, inward);
            layers.push_back(std::move(pin));
            ray.origin = ray.At(hit->distance + STEP_THROUGH);
        }
    }
    std::ranges::sort(layers, {}, &Pin::restGap);
    return layers;
}

DentFollower::Layers DentFollower::CornersWithin(std::span<const Reaching> meshes) const {
    const Object& space = *GetObject().Parent();
    const Pose toObject = _rest.Inverse();
    const Vec2 half = _footprint * 0.5f;
    Layers corners;
    for (const Reaching& mesh : meshes) {
        const MeshRenderer* renderer = mesh.renderer;
        const Mat4 toSpace = SpaceChange(renderer->GetObject(), space);
        const std::vector<Vertex>& vertices = renderer->GetMesh()->Data().vertices;
        for (size_t i = 0; i < vertices.size(); ++i) {
            const Vec3 point(toSpace * Vec4(vertices[i].position, 1));
            const Vec3 local = toObject * point;
            if (std::abs(local.x) <= half.x && std::abs(local.y) <= half.y &&
                local.z >= -_searchInFront && local.z <= _searchBehind) {
                const auto corner = uint32_t(i);
                corners.push_back({*renderer, {corner, corner, corner}, {1, 0, 0}, point, local.z});
            }
        }
    }
    return corners;
}

std::optional<Vec3> DentFollower::Where(const Pin& pin) const {
    const MeshRenderer* renderer = pin.renderer.Get();
    if (!renderer || !renderer->GetMesh())
        return std::nullopt;
    const std::vector<Vertex>& vertices = renderer->GetMesh()->Data().vertices;
    Vec3 local(0);
    for (size_t i = 0; i < 3; ++i) {
        if (pin.corners[i] >= vertices.size())
            return std::nullopt;
        local += vertices[pin.corners[i]].position * pin.weights[i];
    }
    return Vec3(SpaceChange(renderer->GetObject(), *GetObject().Parent()) * Vec4(local, 1));
}

void DentFollower::Follow() {
    // The nearest surface behind each point.
    std::array<std::optional<Vec3>, SAMPLES> near;
    for (size_t i = 0; i < SAMPLES; ++i)
        if (!_pins[i].empty())
            near[i] = Where(_pins[i].front());
    if (!near[CENTRE])
        return;
    const Pin& centre = _pins[CENTRE].front();

    Quat turn(1, 0, 0, 0);
    if (near[LEFT] && near[RIGHT] && near[BOTTOM] && near[TOP]) {
        const auto rest = [&](size_t i) { return _pins[i].front().rest; };
        const Vec3 was = Facing(rest(LEFT), rest(RIGHT), rest(BOTTOM), rest(TOP));
        const Vec3 is = Facing(*near[LEFT], *near[RIGHT], *near[BOTTOM], *near[TOP]);
        // A surface crumpled past that has no facing worth following.
        if (glm::dot(was, is) > 0)
            turn = FromToRotation(was, is);
    }
    const Quat rotation = turn * _rest.rotation;
    const Vec3 inward = rotation * Axis::FORWARD;
    // As far in front of the surface at its centre as it was, and no nearer to any surface
    // elsewhere, even one that was further back and has come through.
    float lift = centre.restGap;
    const auto clear = [&](const Pin& pin) {
        if (const std::optional<Vec3> point = Where(pin))
            lift = std::max(lift, std::min(pin.restGap, centre.restGap) -
                                      glm::dot(*point - *near[CENTRE], inward));
    };
    for (const Layers& layers : _pins)
        std::ranges::for_each(layers, clear);
    std::ranges::for_each(_corners, clear);
    GetObject().SetLocalPose({*near[CENTRE] - inward * lift, rotation});
}

} // namespace CarDamage
