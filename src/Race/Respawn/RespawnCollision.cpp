#include "Race/Respawn/RespawnCollision.h"

#include "App/ProjectKeys.h"
#include "Engine/Multiplayer/NetView.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Render/MeshRenderer.h"

namespace Checkpoints {

void RespawnCollision::OnCreate() {
    _rb = GetObject().Require<Rigidbody>();
    _initialMask = _rb->ExcludedLayers();
    _view = GetObject().Require<NetView>();
    _view->Register("SetState", Senders::Controller, *this, &RespawnCollision::SetState);
}

Routine RespawnCollision::GhostSpell() {
    _view->Call("SetState", CallTarget::All, true);
    co_await Wait::Seconds(ProjectKeys::RESPAWN_INVISIBILITY_TIME);
    _view->Call("SetState", CallTarget::All, false);
}

void RespawnCollision::SetState(bool enabled) {
    _invisible = enabled;
    ApplyState();
}

void RespawnCollision::OnFrame() {
    _ownerAfk = _view->Controller() != _view->Owner();
    ApplyState();
}

void RespawnCollision::ApplyState() {
    const bool ghost = GetState();
    if (std::exchange(_wasState, ghost) == ghost)
        return;
    _rb->SetExcludedLayers(ghost ? _excludeLayers : _initialMask);
    UpdateMaterials(ghost);
}

void RespawnCollision::Add(const MaterialPtr& material) {
    std::erase_if(_materials, [](const auto& listed) { return listed.expired(); });
    _materials.push_back(material);
    material->keywords.Set(Keywords::RESPAWNED, _wasState);
}

void RespawnCollision::UpdateMaterials(bool enabled) {
    for (const std::weak_ptr<Material>& listed : _materials)
        if (const MaterialPtr material = listed.lock())
            material->keywords.Set(Keywords::RESPAWNED, enabled);
}

void RespawnCollisionTarget::OnFirstFrame() {
    auto* ghost = GetObject().GetInParents<RespawnCollision>();
    MaterialPtr& material = GetObject().Require<MeshRenderer>().material;
    if (!ghost || !material)
        return;
    if (_createNewMaterials)
        material = MakeMaterial(*material);
    ghost->Add(material);
}

} // namespace Checkpoints
