/*
 * Finds what a view can see, and turns the copies added to a list into instanced draw calls. A
 * list is used in the order Clear, Add, Finish, then Draw for its calls. Finish sorts the copies,
 * merges neighbours with equal keys and uploads all placements together, of which each call covers
 * a run. Add stores only the address of a transform, so the matrix must stay in place until Finish
 * is done.
 */
#include "Engine/Render/Passes/DrawList.h"

#include "Engine/Render/StaticBatch.h"

namespace {

// At full detail, anything whose diagonal covers fewer pixels than this is left out.
constexpr float SMALLEST_PIXELS = 2.5f;

} // namespace

float VisibleRenderer::ToLocal(float metres) const {
    const Vec3 scale = glm::abs(renderer->GetObject().WorldScale());
    // Dividing by the largest scale gives the strictest answer: 2 metres at a scale of (1, 2, 4)
    // become 0.5 units.
    return metres / std::max({scale.x, scale.y, scale.z});
}

void FindVisible(const View& view, const Frustum& frustum, std::vector<VisibleRenderer>& found) {
    found.clear();
    // How far away one metre of diagonal still covers the smallest size: at 1,000 pixels per
    // radian that is 400 metres, so a diagonal of 2 metres is seen up to 800.
    const float reachPerMetre = view.PixelsPerRadian() / SMALLEST_PIXELS;
    const auto consider = [&](const MeshRenderer& renderer) {
        const Bounds& bounds = renderer.WorldBounds();
        if (!renderer.material || !frustum.Touches(bounds) ||
            !view.layers.Has(renderer.GetObject().GetLayer()))
            return;
        const float distance = std::sqrt(bounds.SqrDistance(view.eye.position));
        // A bias of 2 makes something 100 metres away count as 50 for culling and for the far
        // mesh. The distance recorded for sorting stays the real one.
        const float apparent = distance / view.detailBias;
        const float reach = glm::length(bounds.Size()) * reachPerMetre;
        // Written so that a transform that is not finite fails too.
        if (!(apparent <= reach && apparent <= renderer.cullDistance && std::isfinite(reach)))
            return;
        const bool far = renderer.farMesh && apparent > renderer.farDistance;
        found.push_back({&renderer, (far ? renderer.farMesh : renderer.GetMesh()).get(), distance});
    };

    if (!view.staticOnly)
        for (const MeshRenderer* renderer : MeshRenderer::Loose())
            consider(*renderer);
    // A cell outside the frustum is skipped with all its members. The others are checked one by
    // one, since a renderer that has moved leaves its batch and is found on the loose list
    // instead.
    for (const StaticBatch* batch : StaticBatch::All())
        for (const StaticBatch::Cell& cell : batch->Cells())
            if (frustum.Touches(cell.bounds))
                for (const Ref<MeshRenderer>& member : cell.members)
                    if (member && batch->Holds(*member))
                        consider(*member);
}

void DrawList::Add(Key key, const Mat4& transform, float distance) {
    if (key.mesh->Data().indices.empty())
        return;
    // Mirroring reverses the winding, which is set per call, so mirrored copies need a key of
    // their own.
    key.mirrored = glm::determinant(Mat3(transform)) < 0;
    _items.push_back({key, &transform, distance});
}

void DrawList::Finish() {
    // Opaque copies are grouped by key, nearest first within a group. In the other stages distance
    // comes first, so equal keys merge only where they end up side by side, and the stable sort
    // keeps ties in the order they were added.
    std::stable_sort(_items.begin(), _items.end(), [](const Item& a, const Item& b) {
        if (a.key.stage != b.key.stage)
            return a.key.stage < b.key.stage;
        if (a.key.stage != Stage::Opaque)
            return a.distance > b.distance;
        const auto order = a.key <=> b.key;
        return order != 0 ? order < 0 : a.distance < b.distance;
    });

    _calls.clear();
    _placements.clear();
    // Keys A, A, B become a call for A with first 0 and count 2, and one for B with first 2 and
    // count 1. An opaque call takes its distance from its first copy, which is its nearest.
    for (const Item& item : _items) {
        if (_calls.empty() || _calls.back().key != item.key)
            _calls.push_back({item.key, _placements.size(), 0, item.distance});
        ++_calls.back().count;
        _placements.emplace_back(glm::transpose(*item.transform));
    }
    _instances.Upload(_placements);

    // The search relies on opaque calls coming first, as the sort by stage left them. Reordering
    // them after the upload is fine, because each call carries its own range of placements.
    const auto opaqueEnd = std::partition_point(_calls.begin(), _calls.end(), [](const Call& call) {
        return call.key.stage == Stage::Opaque;
    });
    std::sort(_calls.begin(), opaqueEnd,
              [](const Call& a, const Call& b) { return a.distance < b.distance; });
}

void DrawList::Draw(const Call& call, Cull cull) const {
    SetCulling(call, cull);
    _instances.Draw(*call.key.mesh, call.first, call.count);
}

void DrawList::DrawFirstTriangle(const Call& call, Cull cull) const {
    SetCulling(call, cull);
    _instances.Draw(*call.key.mesh, call.first, 1, 3);
}

void DrawList::SetCulling(const Call& call, Cull cull) const {
    Gl::Switch(GL_CULL_FACE, cull != Cull::None);
    glCullFace(cull == Cull::Front ? GL_FRONT : GL_BACK);
    // Meshes are clockwise seen from the front, and mirrored copies appear the other way round.
    glFrontFace(call.key.mirrored ? GL_CCW : GL_CW);
}
