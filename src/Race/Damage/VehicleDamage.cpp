#include "Race/Damage/VehicleDamage.h"

#include "Engine/Multiplayer/NetView.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Scene/Time.h"

namespace CarDamage {
namespace {

constexpr double MESH_CHECK_SECONDS = 1;
// A contact that pushes more steeply upwards than this is the road under the car.
constexpr float UNDERSIDE_DOT = 0.9f;

} // namespace

void VehicleDamage::OnCreate() {
    _view = GetObject().Get<NetView>();
}

bool VehicleDamage::TakesDamage() const {
    return DamageEnabled && damageEnabledLocal && (!_view || _view->IsOwner());
}

void VehicleDamage::OnFrame() {
    if (_busy || _initializing)
        CollectFinishedJobs();
    if (_initializing || Time::Now() - _lastMeshesCheckTime <= MESH_CHECK_SECONDS || !TakesDamage())
        return;
    _lastMeshesCheckTime = Time::Now();
    if (!_meshesToAdd.empty())
        Initialize();
}

void VehicleDamage::Initialize() {
    _initializing = true;
    _initialized = _busy = false;
    settings.damageFactor = std::max(settings.damageFactor, 0.0f);
    for (const auto& renderer : std::exchange(_meshesToAdd, {}))
        if (renderer && renderer->GetMesh())
            _deformMeshes.emplace_back(*renderer);
    _deformMeshes.remove_if([](const DeformedMesh& mesh) { return !mesh.GetObject(); });
    for (DeformedMesh& mesh : _deformMeshes)
        mesh.Initialize(settings);
}

void VehicleDamage::CollectFinishedJobs() {
    bool allDone = true, reshaped = false;
    for (DeformedMesh& mesh : _deformMeshes)
        if (mesh.IsDone())
            reshaped |= mesh.FinalizeDamage(settings.calculateNormals);
        else
            allDone = false;
    if (reshaped)
        OnReshaped.Raise();
    if (allDone) {
        const bool taken = _initializing;
        _busy = _initializing = false;
        _initialized = true;
        if (taken)
            OnMeshesTaken.Raise();
    }
}

void VehicleDamage::OnCollisionBegan(const Collision& collision) {
    if (!TakesDamage() || !_initialized || _busy ||
        Time::Now() - _hitTime < settings.collisionTimeGap || settings.strength >= 1 ||
        settings.damageFactor * SqrLength(collision.relativeVelocity) <= settings.minImpulse)
        return;

    Contact sum;
    float kept = 0;
    for (const Contact& contact : collision.contacts)
        if (GetObject().DirectionToLocal(contact.normal).y < UNDERSIDE_DOT &&
            GetObject().PointToLocal(contact.point).y > settings.collisionIgnoreHeight) {
            sum = {sum.point + contact.point, sum.normal + contact.normal};
            ++kept;
        }
    if (kept == 0)
        return;

    _hitTime = Time::Now();
    // Nothing stops a kinematic body, so it strikes as a wall does, whatever mass it names.
    const Rigidbody* other = collision.otherBody;
    const float massFactor = other && !other->IsKinematic()
                                 ? Clamp01(other->Mass() / GetObject().Require<Rigidbody>().Mass())
                                 : 1;
    DamageApplication({sum.point / kept, sum.normal / kept}, collision.relativeVelocity,
                      settings.maxCollisionMagnitude, massFactor);
}

void VehicleDamage::DamageApplication(const Contact& contact, Vec3 force, float limit,
                                      float massFactor) {
    _busy = true;
    const float magnitude = CollisionMagnitude(glm::length(force), settings);
    const float surfaceDot = SurfaceDot(contact.normal, Normalized(force),
                                        Normalized(GetObject().Position() - contact.point));
    const Vec3 push = ClampLength(force, std::min(limit, magnitude));
    for (DeformedMesh& mesh : _deformMeshes) {
        const Object* object = mesh.GetObject();
        if (!object)
            continue;
        const DamageJob dent{.localPos = object->PointToLocal(contact.point),
                             .clampedTranslation = object->DirectionToLocal(push),
                             .surfaceDot = surfaceDot,
                             .clampedColMag = magnitude,
                             .massFactor = massFactor,
                             .scratchesFactor = settings.scratchesFactor};
        if (dent.Reaches(mesh.LocalBounds()))
            mesh.StartDent(dent);
    }
}

void VehicleDamage::ApplyDamage(const Contact& contact, Vec3 force, float limit) {
    if (!_initialized)
        return;
    DamageApplication(contact, force, limit, 1);
    bool reshaped = false;
    for (DeformedMesh& mesh : _deformMeshes)
        reshaped |= mesh.FinalizeDamage(settings.calculateNormals);
    _busy = false;
    if (reshaped)
        OnReshaped.Raise();
}

void VehicleDamage::ApplyDamage(Vec3 point, Vec3 force, float limit) {
    ApplyDamage(Contact{point, Normalized(force)}, force, limit);
}

void VehicleDamage::ApplyDamage(std::span<const Vec3> points, Vec3 force, float limit) {
    for (const Vec3& point : points)
        ApplyDamage(point, force, limit);
}

void VehicleDamage::Repair() {
    for (DeformedMesh& mesh : _deformMeshes)
        mesh.Repair();
    _busy = false;
    OnReshaped.Raise();
}

std::vector<const MeshRenderer*> VehicleDamage::DeformedRenderers() const {
    std::vector<const MeshRenderer*> renderers;
    for (const DeformedMesh& mesh : _deformMeshes)
        if (const MeshRenderer* renderer = mesh.Renderer())
            renderers.push_back(renderer);
    return renderers;
}

void DamageMesh::OnCreate() {
    if (auto* damage = GetObject().GetInParents<VehicleDamage>())
        damage->AddMesh(GetObject().Require<MeshRenderer>());
}

} // namespace CarDamage
