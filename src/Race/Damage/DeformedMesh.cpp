#include "Race/Damage/DeformedMesh.h"

namespace CarDamage {
namespace {

constexpr size_t BATCH_COUNT = 128;

// On any other material a vertex's colour is its tint.
bool ShowsScratches(const MeshRenderer& renderer) {
    return renderer.material && renderer.material->shading == Shading::Paint;
}

// Scratches start from nothing.
void Unscratch(MeshData& data) {
    for (Vertex& vertex : data.vertices)
        vertex.color = Vec4(0);
}

} // namespace

DeformedMesh::DeformedMesh(MeshRenderer& renderer)
    : _renderer(renderer), _model(renderer.GetMesh()), _copy(MakeMesh(_model->Data())) {
    renderer.SetMesh(_copy);
}

void DeformedMesh::Initialize(const DamageSettings& settings) {
    _job.Complete();
    _undamagedFacetNormals.clear();
    if (_isDented) {
        _dentedWhenTaken = _copy->Data();
        if (ShowsScratches(*_renderer))
            Unscratch(*_dentedWhenTaken);
    }
    Repair();

    const Mat4 localToParent = GetObject()->LocalPose().Matrix(GetObject()->LocalScale());
    _maxDistances.resize(_verts.size());
    _job = Job::ParallelFor(_verts.size(), BATCH_COUNT, [this, localToParent, settings](size_t i) {
        _maxDistances[i] = GenerateNoise(Vec3(localToParent * Vec4(_verts[i], 1)), settings);
    });
}

void DeformedMesh::StartDent(const DamageJob& dent, bool calculateNormals) {
    _job.Complete();
    const bool scratched = ShowsScratches(*_renderer);
    _job = Job::ParallelFor(
        _verts.size(), BATCH_COUNT,
        [this, dent](size_t i) {
            if (dent.Apply(_verts[i], _colors[i], Undamaged().vertices[i].position,
                           _maxDistances[i]))
                _damaged.store(true, std::memory_order_relaxed);
        },
        // The new shape is made ready here too, so that showing it costs the frame no more than
        // handing it over.
        [this, scratched, calculateNormals] {
            if (_damaged.load(std::memory_order_relaxed))
                _dented = Dented(scratched, calculateNormals);
        });
}

bool DeformedMesh::FinalizeDamage() {
    _job.Complete();
    std::optional<MeshData> dented = std::exchange(_dented, std::nullopt);
    if (!_damaged.exchange(false) || !_renderer || !dented)
        return false;
    _copy->SetData(std::move(*dented));
    _isDented = true;
    return true;
}

MeshData DeformedMesh::Dented(bool scratched, bool calculateNormals) {
    MeshData dented = Undamaged();
    for (size_t i = 0; i < _verts.size(); ++i) {
        dented.vertices[i].position = _verts[i];
        if (scratched)
            dented.vertices[i].color = _colors[i];
    }
    if (calculateNormals)
        ShadeDents(dented);
    return dented;
}

// Adds only the change in the facets' normals. Replacing the modelled ones would show the joins
// between panels all over a car with one dent.
void DeformedMesh::ShadeDents(MeshData& dented) {
    const MeshData& undamaged = Undamaged();
    // The undamaged shape's own stay the same from one dent to the next.
    if (_undamagedFacetNormals.empty()) {
        MeshData before = undamaged;
        before.RecalculateNormals();
        for (const Vertex& vertex : before.vertices)
            _undamagedFacetNormals.push_back(vertex.normal);
    }
    dented.RecalculateNormals();
    for (size_t i = 0; i < dented.vertices.size(); ++i) {
        Vec3& normal = dented.vertices[i].normal;
        normal = Normalized(undamaged.vertices[i].normal + normal - _undamagedFacetNormals[i]);
    }
}

double DeformedMesh::DentDepth() const {
    _job.Complete();
    double depth = 0;
    const MeshData& undamaged = Undamaged();
    for (size_t i = 0; i < _verts.size() && i < undamaged.vertices.size(); ++i)
        depth += double(glm::distance(_verts[i], undamaged.vertices[i].position));
    return depth;
}

void DeformedMesh::Repair() {
    _job.Complete();
    _damaged = false;
    _dented.reset();
    _isDented = false;
    MeshData repaired = Undamaged();
    _verts.clear();
    for (const Vertex& vertex : repaired.vertices)
        _verts.push_back(vertex.position);
    _colors.assign(_verts.size(), Vec4(0));
    if (ShowsScratches(*_renderer))
        Unscratch(repaired);
    _copy->SetData(std::move(repaired));
}

} // namespace CarDamage
