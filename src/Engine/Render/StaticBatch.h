// Renderers that stand still, sorted into cells that are culled whole. No vertex is copied, and the
// members stay what they were: one that moves, is disabled or gets another mesh leaves the batch.
#pragma once

#include "Engine/Render/Listed.h"
#include "Engine/Render/MeshRenderer.h"

#include <span>

class StaticBatch : public Listed<StaticBatch> {
public:
    struct Cell {
        Bounds bounds;
        std::vector<Ref<MeshRenderer>> members; // includes those that have left
    };

    explicit StaticBatch(std::span<MeshRenderer* const> renderers);

    const std::vector<Cell>& Cells() const { return _cells; }
    bool Holds(const MeshRenderer& renderer) const { return renderer._batch == this; }

private:
    void OnEnabled() override;
    void OnDisabled() override;

    std::vector<Cell> _cells;
};

// Batches the renderers for as long as `root` lives.
inline void CombineStatic(Object& root, std::span<MeshRenderer* const> renderers) {
    root.Add<StaticBatch>(renderers);
}
