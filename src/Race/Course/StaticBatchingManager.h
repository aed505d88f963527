// Hands the parts of the course that never move to the renderer, to be drawn in bulk.
#pragma once

#include "Engine/Render/StaticElement.h"
#include "Engine/Scene/Object.h"

namespace StaticBatching {

class StaticBatchingManager {
public:
    // Batches the renderers under every active StaticElement, in place of the last batch.
    static void CombineMap();
    static void ClearMap();

    static inline Ref<Object> root;
    static inline std::vector<Ref<StaticElement>> staticElements;
};

} // namespace StaticBatching
