/*
 * Switches an object between its plain and snowy looks, together with the physics materials of its
 * colliders. The factory keeps the pairs of render materials, while a SnowCover keeps its object's
 * original physics materials.
 */
#include "Map/Elements/SnowMaterialsFactory.h"

#include "Engine/Physics/Collider.h"
#include "Engine/Render/MeshRenderer.h"

namespace MapConstructor::Elements {

SnowMaterialsFactory& SnowMaterialsFactory::Instance() {
    static Ref<SnowMaterialsFactory> instance;
    if (!instance)
        instance = Object::Create("SnowMaterialsFactory").Add<SnowMaterialsFactory>();
    return *instance;
}

MaterialPtr SnowMaterialsFactory::Variant(const MaterialPtr& material, bool snowy) {
    if (material->keywords.Has(Keywords::SNOW) == snowy)
        return material;
    // The pair is entered in both directions, so asking the twin for the opposite state returns
    // the original itself and not a third material.
    MaterialPtr& twin = _twins[material];
    if (!twin) {
        twin = MakeMaterial(*material);
        twin->keywords.Set(Keywords::SNOW, snowy);
        _twins[twin] = material;
    }
    return twin;
}

void SnowCover::Change(Object& object, bool isSnow) {
    if (!isSnow && _defaultPhysicsMaterials.empty())
        return; // it has never had any

    auto& factory = SnowMaterialsFactory::Instance();
    for (MeshRenderer* renderer : object.GetAllInChildren<MeshRenderer>(Inactive::Include))
        renderer->material = isSnow ? factory.GetSnowed(renderer->material)
                                    : factory.GetOriginal(renderer->material);

    const std::vector<Collider*> colliders = object.GetAllInChildren<Collider>(Inactive::Include);
    for (size_t i = 0; i < colliders.size(); ++i) {
        // True only when a collider is first met, before snow overwrites its material. Originals
        // are matched by position, so colliders must keep their order between calls.
        if (i == _defaultPhysicsMaterials.size())
            _defaultPhysicsMaterials.push_back(colliders[i]->material);
        colliders[i]->material =
            isSnow ? SnowMaterialsFactory::SnowPhysics : _defaultPhysicsMaterials[i];
    }
}

} // namespace MapConstructor::Elements
