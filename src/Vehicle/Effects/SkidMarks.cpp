/*
 * Collects quads of rubber in one growing mesh and hands it to a ring of renderers. Callers reach
 * the shared instance through OfScene and call Add; the late frame then uploads what was added,
 * once however many quads came in.
 */
#include "Vehicle/Effects/SkidMarks.h"

namespace {

constexpr size_t BATCH_COUNT = 16;
constexpr size_t BATCH_VERTICES = 4 * 96;
constexpr Color RUBBER = Color::Hex(0x08090B, 0.6f);

Ref<SkidMarks> instance;

} // namespace

SkidMarks& SkidMarks::OfScene() {
    if (!instance) {
        instance = Object::Create("Skid Marks").Add<SkidMarks>();
        const MaterialPtr material = MakeMaterial(
            {.shading = Shading::Unlit, .color = RUBBER, .blend = Blend::Alpha, .overlay = true});
        for (size_t i = 0; i < BATCH_COUNT; ++i)
            instance->_batches.push_back(
                &instance->GetObject().AddChild("Batch").Add<MeshRenderer>(nullptr, material));
    }
    return *instance;
}

void SkidMarks::Clean() {
    // The global is emptied first, so the next OfScene builds a new set.
    if (const Ref<SkidMarks> marks = std::exchange(instance, {}))
        marks->GetObject().Destroy();
}

void SkidMarks::Add(const Edge& from, const Edge& to) {
    // Four vertices a quad make 96 quads a batch. The full batch is shown before it is dropped,
    // and after the sixteenth the index wraps, so the next Show overwrites the oldest.
    if (_growing.vertices.size() >= BATCH_VERTICES) {
        Show();
        _growing = {};
        _current = (_current + 1) % BATCH_COUNT;
    }
    const auto corner = [&](const Edge& edge, float side) {
        return _growing.AddVertex(
            {.position = edge.center + edge.halfWidth * side, .color = {1, 1, 1, edge.strength}});
    };
    _growing.AddQuad(corner(from, -1), corner(to, -1), corner(to, 1), corner(from, 1));
    _changed = true;
}

void SkidMarks::OnLateFrame() {
    if (_changed)
        Show();
}

void SkidMarks::Show() {
    MeshRenderer& batch = *_batches[_current];
    if (batch.GetMesh())
        batch.GetMesh()->SetData(_growing);
    else
        batch.SetMesh(MakeMesh(_growing));
    _changed = false;
}
