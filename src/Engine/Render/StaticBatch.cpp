/*
 * Sorts renderers into cubic cells once, in the constructor, by the centre of their bounds.
 * Enabling the batch then claims the live members and grows the cell bounds around them, and
 * disabling it lets them go.
 */
#include "Engine/Render/StaticBatch.h"

#include <array>
#include <map>

namespace {
constexpr float CELL_SIZE = 128;
}

StaticBatch::StaticBatch(std::span<MeshRenderer* const> renderers) {
    std::map<std::array<float, 3>, size_t> cellAt;
    for (MeshRenderer* renderer : renderers) {
        const Bounds& bounds = renderer->WorldBounds();
        if (bounds.IsEmpty() || !IsFinite(bounds.Center()))
            continue;
        // Floor keeps the two sides of zero apart: centres at -10, 10 and 300 fall in cells -1, 0
        // and 2.
        const Vec3 place = glm::floor(bounds.Center() / CELL_SIZE);
        // The size is taken before the new cell is appended, so it is that cell's index.
        const auto [entry, isNew] = cellAt.try_emplace({place.x, place.y, place.z}, _cells.size());
        Cell& cell = isNew ? _cells.emplace_back() : _cells[entry->second];
        cell.members.emplace_back(renderer);
    }
}

void StaticBatch::OnEnabled() {
    Listed::OnEnabled();
    for (Cell& cell : _cells)
        for (const Ref<MeshRenderer>& member : cell.members)
            if (member && member->IsLive()) {
                member->SetBatch(this);
                cell.bounds.Enclose(member->WorldBounds());
            }
}

// Holds is asked first so that a member that now belongs to another batch keeps it.
void StaticBatch::OnDisabled() {
    Listed::OnDisabled();
    for (const Cell& cell : _cells)
        for (const Ref<MeshRenderer>& member : cell.members)
            if (member && Holds(*member))
                member->SetBatch(nullptr);
}
