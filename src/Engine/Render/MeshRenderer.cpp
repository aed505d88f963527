/*
 * Caches a renderer's world bounds and keeps a shared list of the live renderers that no batch
 * holds. Enabling, moving and changing the mesh all go through OnMoved, which marks the bounds
 * stale and leaves the batch, and so puts a live renderer on the list.
 */
#include "Engine/Render/MeshRenderer.h"

namespace {
std::vector<MeshRenderer*> looseRenderers;
}

const std::vector<MeshRenderer*>& MeshRenderer::Loose() {
    return looseRenderers;
}

void MeshRenderer::SetMesh(MeshPtr mesh) {
    _mesh = std::move(mesh);
    OnMoved();
}

const Bounds& MeshRenderer::WorldBounds() const {
    // Moves are reported only while live.
    if (!_mesh) {
        _bounds = {};
    } else if (_boundsVersion != _mesh->Version() || !IsLive()) {
        _bounds = _mesh->LocalBounds().Transformed(GetObject().WorldMatrix());
        _boundsVersion = _mesh->Version();
    }
    return _bounds;
}

void MeshRenderer::OnEnabled() {
    OnMoved();
}

void MeshRenderer::OnDisabled() {
    SetBatch(nullptr);
}

void MeshRenderer::OnMoved() {
    // Mesh versions start at 1, so 0 never matches one.
    _boundsVersion = 0;
    SetBatch(nullptr);
}

void MeshRenderer::SetBatch(StaticBatch* batch) {
    _batch = batch;
    SetLoose(!batch && IsLive());
}

void MeshRenderer::SetLoose(bool loose) {
    if (loose == (_looseSlot >= 0))
        return;
    if (loose) {
        _looseSlot = int(looseRenderers.size());
        looseRenderers.push_back(this);
        return;
    }
    // The last entry fills the gap, so removal needs no search. This slot is cleared last because
    // that entry may be this very renderer.
    looseRenderers[_looseSlot] = looseRenderers.back();
    looseRenderers[_looseSlot]->_looseSlot = _looseSlot;
    looseRenderers.pop_back();
    _looseSlot = -1;
}
