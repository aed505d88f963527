/*
 * Turns collisions into dents on the car's meshes and remembers the blows for the room. Meshes
 * wait in a list until OnFrame takes them with Initialize, which starts a job for each. A
 * collision then starts dent jobs through DamageApplication, and later frames collect them in
 * CollectFinishedJobs, while ApplyDamage waits for them at once. The flags _initializing,
 * _initialized and _busy keep these stages apart: no collision counts while a stage is running.
 */
#include "Race/Damage/VehicleDamage.h"

#include "App/ProjectKeys.h"
#include "Engine/Multiplayer/NetView.h"
#include "Engine/Multiplayer/Network.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Scene/Time.h"

namespace CarDamage {
namespace {

constexpr double MESH_CHECK_SECONDS = 1;
// A contact that pushes more steeply upwards than this is the road under the car.
constexpr float UNDERSIDE_DOT = 0.9f;
// The room hears of new blows no oftener than this, and keeps this many: past them, a dent has
// gone as deep as the metal goes.
constexpr double BLOWS_SEND_SECONDS = 1;
constexpr size_t KEPT_BLOWS = 64;

} // namespace

void VehicleDamage::OnCreate() {
    _view = GetObject().Get<NetView>();
}

// A car without a NetView takes its own damage; a networked one does so only on its owner's
// device.
bool VehicleDamage::TakesDamage() const {
    return DamageEnabled && damageEnabledLocal && (!_view || _view->IsOwner());
}

bool VehicleDamage::KeepsBlows() const {
    return _view && _view->IsOwner() && _view->Id() != 0 && Network::InRoom() &&
           !Network::IsOffline();
}

void VehicleDamage::OnFrame() {
    if (_blowsChanged && Time::RealNow() - _blowsSentAt >= BLOWS_SEND_SECONDS)
        SendBlows();
    if (_busy || _initializing)
        CollectFinishedJobs();
    // While the car takes no damage, added meshes stay in the list and are taken once it does.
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
    // Must come before the loop below, since DeformedMesh::Initialize uses the object without
    // checking for it.
    _deformMeshes.remove_if([](const DeformedMesh& mesh) { return !mesh.GetObject(); });
    for (DeformedMesh& mesh : _deformMeshes)
        mesh.Initialize(settings);
}

void VehicleDamage::CollectFinishedJobs() {
    bool allDone = true, reshaped = false;
    // Each mesh shows its dent as soon as its own job ends. Finalizing one again on a later frame
    // changes nothing, as its damage mark was cleared the first time.
    for (DeformedMesh& mesh : _deformMeshes)
        if (mesh.IsDone())
            reshaped |= mesh.FinalizeDamage();
        else
            allDone = false;
    if (reshaped)
        OnReshaped.Raise();
    if (allDone) {
        const bool taken = _initializing;
        _busy = _initializing = false;
        // Set before RestoreBlows, because ApplyDamage ignores blows until the car is initialized.
        _initialized = true;
        if (taken) {
            RestoreBlows();
            OnMeshesTaken.Raise();
        }
    }
}

void VehicleDamage::OnCollisionBegan(const Collision& collision) {
    // A hit that comes while dents are being worked out is dropped, not queued. With the default
    // settings the squared speed must exceed 25, so anything up to a speed of 5 leaves no mark.
    if (!TakesDamage() || !_initialized || _busy ||
        Time::Now() - _hitTime < settings.collisionTimeGap || settings.strength >= 1 ||
        settings.damageFactor * SqrLength(collision.relativeVelocity) <= settings.minImpulse)
        return;

    // The contacts that count are averaged into a single blow. When all of them are ruled out
    // there is nothing to divide by, and no hit time is recorded.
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
    // A body half as heavy as the car gives 0.5, and one as heavy or heavier gives 1.
    const float massFactor = other && !other->IsKinematic()
                                 ? Clamp01(other->Mass() / GetObject().Require<Rigidbody>().Mass())
                                 : 1;
    DamageApplication({sum.point / kept, sum.normal / kept}, collision.relativeVelocity,
                      settings.maxCollisionMagnitude, massFactor);
}

// Only starts the jobs and marks the car busy. The caller has to see that they are finalized and
// the mark is cleared.
void VehicleDamage::DamageApplication(const Contact& contact, Vec3 force, float limit,
                                      float massFactor) {
    _busy = true;
    const float magnitude = CollisionMagnitude(glm::length(force), settings);
    // The limit is kept as already lowered to the magnitude; dealing the blow again lowers it no
    // further under the same settings.
    KeepBlow(contact, force, std::min(limit, magnitude), massFactor);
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
        // A mesh out of reach starts no job, so it has nothing new to show when it is finalized.
        if (dent.Reaches(mesh.LocalBounds()))
            mesh.StartDent(dent, settings.calculateNormals);
    }
}

void VehicleDamage::ApplyDamage(const Contact& contact, Vec3 force, float limit, float massFactor) {
    if (!_initialized)
        return;
    DamageApplication(contact, force, limit, massFactor);
    bool reshaped = false;
    // FinalizeDamage waits for each job, so the car can be marked free right after the loop.
    for (DeformedMesh& mesh : _deformMeshes)
        reshaped |= mesh.FinalizeDamage();
    _busy = false;
    if (reshaped)
        OnReshaped.Raise();
}

void VehicleDamage::ApplyDamage(Vec3 point, Vec3 force, float limit) {
    // With the force's own direction as the normal, the blow counts as square on the surface, and
    // only its aim relative to the car's middle weakens it.
    ApplyDamage(Contact{point, Normalized(force)}, force, limit);
}

void VehicleDamage::ApplyDamage(std::span<const Vec3> points, Vec3 force, float limit) {
    for (const Vec3& point : points)
        ApplyDamage(point, force, limit);
}

void VehicleDamage::KeepBlow(const Contact& contact, Vec3 force, float limit, float massFactor) {
    if (!KeepsBlows())
        return;
    const Object& car = GetObject();
    _blows.push_back({car.PointToLocal(contact.point), car.DirectionToLocal(contact.normal),
                      car.DirectionToLocal(force), limit, massFactor});
    // The oldest blow makes room for the newest.
    if (_blows.size() > KEPT_BLOWS)
        _blows.erase(_blows.begin());
    _blowsChanged = true;
}

void VehicleDamage::SendBlows() {
    // Cleared even when nothing may be sent, so that OnFrame does not try again every frame.
    _blowsChanged = false;
    _blowsSentAt = Time::RealNow();
    if (!KeepsBlows())
        return;
    // The whole list goes out each time, and an empty value replaces it once the car is repaired.
    Network::SetLocalPlayerProperties(
        {{ProjectKeys::carDentsKey,
          _blows.empty() ? Net::Value() : Net::Array{_view->Id(), PackBlows(_blows)}}});
}

void VehicleDamage::RestoreBlows() {
    // The flag is set on the first call whatever follows, so later rounds of Initialize never deal
    // the old blows again.
    if (std::exchange(_blowsRestored, true) || !KeepsBlows() || !_blows.empty())
        return;
    const Net::Value& kept = Network::LocalPlayer().properties[ProjectKeys::carDentsKey];
    const Bytes* packed = kept[1].If<Bytes>();
    // Dents kept for a car with another id are not put on this one.
    if (kept[0].As<int32_t>() != _view->Id() || !packed)
        return;
    const Object& car = GetObject();
    for (const Blow& blow : UnpackBlows(*packed))
        ApplyDamage({car.PointToWorld(blow.point), car.DirectionToWorld(blow.normal)},
                    car.DirectionToWorld(blow.force), blow.limit, blow.massFactor);
    // Dealing the blows again has put them back in _blows and marked them as changed, but the room
    // already holds them.
    _blowsChanged = false;
    Log::Info("The car shows the {} blows it took before", _blows.size());
}

void VehicleDamage::Repair() {
    if (!_blows.empty()) {
        _blows.clear();
        _blowsChanged = true;
    }
    // Each mesh completes its job before it is reset, so none is left running when _busy is
    // cleared.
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

double VehicleDamage::DentDepth() const {
    double depth = 0;
    // Waits for running jobs. The sum runs over vertices, so the same dent counts for more on a
    // finer mesh.
    for (const DeformedMesh& mesh : _deformMeshes)
        depth += mesh.DentDepth();
    return depth;
}

void DamageMesh::OnCreate() {
    if (auto* damage = GetObject().GetInParents<VehicleDamage>())
        damage->AddMesh(GetObject().Require<MeshRenderer>());
}

} // namespace CarDamage
