/*
 * Gathers the renderers under the static elements into one batch below a root object that it owns,
 * and drops the previous root first. Root and element list are static, so there is one batch at a
 * time.
 */
#include "Race/Course/StaticBatchingManager.h"

#include "Engine/Render/StaticBatch.h"

namespace StaticBatching {

void StaticBatchingManager::CombineMap() {
    ClearMap();
    std::vector<MeshRenderer*> renderers;
    for (StaticElement* element : Object::FindAll<StaticElement>()) {
        staticElements.emplace_back(element);
        for (MeshRenderer* renderer : element->GetObject().GetAllInChildren<MeshRenderer>())
            renderers.push_back(renderer);
    }
    root = Object::Create("StaticRoot");
    CombineStatic(*root, renderers);
}

void StaticBatchingManager::ClearMap() {
    staticElements.clear();
    // Emptying root first makes a second call do nothing.
    if (const Ref<Object> old = std::exchange(root, {})) {
        old->SetActive(false);
        old->Destroy();
    }
}

} // namespace StaticBatching
