/*
 * Merges two reasons for being a ghost, a flag sent to all clients and an owner who is not in
 * control, into one state. ApplyState compares that with the last state applied and, on a change,
 * switches the body's excluded layers and a keyword on the listed materials. Targets beside the
 * renderers add themselves on their first frame.
 */
#include "Race/Respawn/RespawnCollision.h"

#include "App/ProjectKeys.h"
#include "Engine/Multiplayer/NetView.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Render/MeshRenderer.h"

namespace Checkpoints {

void RespawnCollision::OnCreate() {
    _rb = GetObject().Require<Rigidbody>();
    // Kept so that the end of the ghost state gives back the body's own exclusions.
    _initialMask = _rb->ExcludedLayers();
    _view = GetObject().Require<NetView>();
    _view->Register("SetState", Senders::Controller, *this, &RespawnCollision::SetState);
}

// The room keeps the latest state for those who come later, or whose game starts again: a car
// that has finished stays a ghost to them as well.
Routine RespawnCollision::GhostSpell() {
    _view->Call("SetState", CallTarget::AllBuffered, true);
    co_await Wait::Seconds(ProjectKeys::RESPAWN_INVISIBILITY_TIME);
    _view->Call("SetState", CallTarget::AllBuffered, false);
}

void RespawnCollision::Respawned() {
    // A car that stays a ghost must not start a spell, because the spell ends by sending false.
    if (!_staysGhost)
        Restart(_ghostRoutine, GhostSpell());
}

void RespawnCollision::StayGhost() {
    _staysGhost = true;
    // A spell still running would send false when its time is up and undo the call below.
    Stop(_ghostRoutine);
    _view->Call("SetState", CallTarget::AllBuffered, true);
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

void RespawnCollision::Add(MeshRenderer& renderer) {
    std::erase_if(_renderers, [](const auto& listed) { return !listed; });
    _renderers.emplace_back(renderer);
    // A renderer added while the car is a ghost takes the look here, as ApplyState leaves
    // materials alone until the next change.
    renderer.material->keywords.Set(Keywords::RESPAWNED, _wasState);
}

MaterialPtr RespawnCollision::OwnCopyOf(const MaterialPtr& shared) {
    // One copy for each shared material, so renderers of this car that had a material in common
    // still do.
    MaterialPtr& copy = _ownCopies[shared];
    if (!copy)
        copy = MakeMaterial(*shared);
    return copy;
}

void RespawnCollision::UpdateMaterials(bool enabled) {
    for (const Ref<MeshRenderer>& renderer : _renderers)
        if (renderer)
            renderer->material->keywords.Set(Keywords::RESPAWNED, enabled);
}

void RespawnCollisionTarget::OnFirstFrame() {
    auto* ghost = GetObject().GetInParents<RespawnCollision>();
    auto& renderer = GetObject().Require<MeshRenderer>();
    if (!ghost)
        return;
    // Copied before Add, so that the keyword is set on the copy and not on the material shared
    // with other cars.
    if (_createNewMaterials)
        renderer.material = ghost->OwnCopyOf(renderer.material);
    ghost->Add(renderer);
}

} // namespace Checkpoints
