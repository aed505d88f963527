// Dents and scratches on the local player's car. They are worked out on the worker threads, and
// never shown to other players. Online, the room keeps the blows with the player, so that a game
// that is started again shows them on the car it comes back to.
#pragma once

#include "Core/Event.h"
#include "Engine/Physics/Contacts.h"
#include "Race/Damage/DeformedMesh.h"

#include <list>

class NetView;

namespace CarDamage {

class VehicleDamage : public Component, public CollisionListener {
public:
    // The player's setting. Off stops new dents and leaves the old ones.
    static inline bool DamageEnabled = true;

    explicit VehicleDamage(const DamageSettings& settings = {}) : settings(settings) {}

    DamageSettings settings;
    bool damageEnabledLocal = true;

    // It is taken on within a second, together with any that arrive about the same time.
    void AddMesh(MeshRenderer& renderer) { _meshesToAdd.emplace_back(renderer); }
    bool IsInitialized() const { return _initialized; }
    void Repair();

    // The meshes have been taken on, and their present shape counts as undamaged from now on.
    Event<> OnMeshesTaken;
    // A dent has shown, or a repair has undone them.
    Event<> OnReshaped;
    // Those taken on so far and still there. Each shows its car's own copy of its mesh.
    std::vector<const MeshRenderer*> DeformedRenderers() const;
    // Metres, summed over the vertices of those meshes: how far the car is from its undamaged
    // shape.
    double DentDepth() const;

    // Blows from code, in world space, shown before the call returns. `force` is a velocity.
    static constexpr float NO_LIMIT = std::numeric_limits<float>::infinity();
    // `massFactor` is the other body's share of the blow, 0 to 1.
    void ApplyDamage(const Contact& contact, Vec3 force, float limit = NO_LIMIT,
                     float massFactor = 1);
    void ApplyDamage(Vec3 point, Vec3 force, float limit = NO_LIMIT);
    void ApplyDamage(std::span<const Vec3> points, Vec3 force, float limit = NO_LIMIT);

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnCollisionBegan(const Collision& collision) override;

    bool TakesDamage() const;
    bool KeepsBlows() const;
    void KeepBlow(const Contact& contact, Vec3 force, float limit, float massFactor);
    void SendBlows();
    // Deals again the blows that the room kept for this car, once its meshes are taken on.
    void RestoreBlows();
    void Initialize();
    void CollectFinishedJobs();
    void DamageApplication(const Contact& contact, Vec3 force, float limit, float massFactor);

    Ref<NetView> _view;
    std::vector<Ref<MeshRenderer>> _meshesToAdd;
    std::list<DeformedMesh> _deformMeshes; // their jobs point at them
    double _hitTime = 0;
    double _lastMeshesCheckTime = -std::numeric_limits<double>::infinity();
    std::vector<Blow> _blows; // since the last repair, the latest few
    bool _blowsChanged = false;
    bool _blowsRestored = false;
    double _blowsSentAt = -std::numeric_limits<double>::infinity();
    bool _busy = false;
    bool _initializing = false;
    bool _initialized = false;
};

// Beside a renderer that dents along with the car above it. A painted mesh must come with zero
// vertex colours, which stand for no scratches.
class DamageMesh : public Component {
private:
    void OnCreate() override;
};

} // namespace CarDamage
