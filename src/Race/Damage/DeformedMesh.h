// One car's own copy of one of its meshes, and the job that is working on it. Whatever reads or
// frees the vertices completes that job first.
#pragma once

#include "Engine/Jobs/Job.h"
#include "Engine/Render/MeshRenderer.h"
#include "Race/Damage/Dents.h"

#include <atomic>
#include <optional>

namespace CarDamage {

class DeformedMesh {
public:
    // Gives the renderer the copy.
    explicit DeformedMesh(MeshRenderer& renderer);

    // Null once the renderer is gone.
    Object* GetObject() const { return _renderer ? &_renderer->GetObject() : nullptr; }
    const MeshRenderer* Renderer() const { return _renderer.Get(); }
    const Bounds& LocalBounds() const { return _copy->LocalBounds(); }

    // Takes the present shape as the undamaged one, and starts working out each vertex's depth.
    void Initialize(const DamageSettings& settings);
    void StartDent(const DamageJob& dent, bool calculateNormals);
    bool IsDone() const { return _job.IsDone(); }
    // Waits for the job, and shows what it changed. False when it changed nothing.
    bool FinalizeDamage();
    void Repair();
    // Metres, summed over the vertices: how far the shape is from the undamaged one.
    double DentDepth() const;

private:
    // Unscratched, for a painted mesh.
    const MeshData& Undamaged() const {
        return _dentedWhenTaken ? *_dentedWhenTaken : _model->Data();
    }
    // On the job's thread, once the vertices have moved.
    MeshData Dented(bool scratched, bool calculateNormals);
    void ShadeDents(MeshData& dented);

    Ref<MeshRenderer> _renderer;
    MeshPtr _model; // shared by every car of the kind, and never changed
    MeshPtr _copy;
    // The undamaged shape is the model's, unless the copy was dented when it was taken.
    std::optional<MeshData> _dentedWhenTaken;
    std::vector<Vec3> _undamagedFacetNormals; // recalculated from its facets, as a dent's are
    bool _isDented = false;
    std::vector<Vec3> _verts;
    std::vector<Vec4> _colors; // scratches
    std::vector<float> _maxDistances;
    std::atomic<bool> _damaged = false;
    std::optional<MeshData> _dented; // by the job, for the renderer's copy
    mutable Job _job;                // completed before the vertices are read
};

} // namespace CarDamage
