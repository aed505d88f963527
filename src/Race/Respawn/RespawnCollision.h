// A car's ghost mode, in which it is see-through and passes through other cars: for a while after
// a respawn, and for as long as its owner is away.
#pragma once

#include "Engine/Render/Material.h"
#include "Engine/Scene/Object.h"

#include <map>

class MeshRenderer;
class NetView;
class Rigidbody;

namespace Checkpoints {

class RespawnCollision : public Component {
public:
    explicit RespawnCollision(LayerMask excludeLayers) : _excludeLayers(excludeLayers) {}

    // Makes the car a ghost on every device, or starts its time as one anew.
    void Respawned();
    // A ghost on every device from now on, put back or not: a car that has finished, so that it
    // stands in nobody's way in the run-out.
    void StayGhost();
    bool GetState() const { return _invisible || _ownerAfk; }

    // Whatever material the renderer has takes the ghost look along with the car.
    void Add(MeshRenderer& renderer);
    // This car's own copy of a material that others use too.
    MaterialPtr OwnCopyOf(const MaterialPtr& shared);

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override { UpdateMaterials(false); }

    Routine GhostSpell();
    void SetState(bool enabled);
    void ApplyState();
    void UpdateMaterials(bool enabled);

    Ref<NetView> _view;
    Ref<Rigidbody> _rb;
    LayerMask _excludeLayers;
    LayerMask _initialMask;
    std::vector<Ref<MeshRenderer>> _renderers;
    std::map<MaterialPtr, MaterialPtr> _ownCopies;
    RoutineId _ghostRoutine{};
    bool _invisible = false;
    bool _staysGhost = false;
    bool _ownerAfk = false;
    bool _wasState = false;
};

// Beside a renderer of a car: gives its material the ghost look when the car has it.
class RespawnCollisionTarget : public Component {
public:
    // A material that other cars share must be copied.
    explicit RespawnCollisionTarget(bool createNewMaterials)
        : _createNewMaterials(createNewMaterials) {}

private:
    void OnFirstFrame() override;

    bool _createNewMaterials;
};

} // namespace Checkpoints
