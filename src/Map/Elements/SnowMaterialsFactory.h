// The snowy twin of each material, made once per scene so that snowy pieces still draw together.
#pragma once

#include "Engine/Physics/PhysicsMaterial.h"
#include "Engine/Render/Material.h"
#include "Engine/Scene/Component.h"

#include <map>

namespace MapConstructor::Elements {

class SnowMaterialsFactory : public Component {
public:
    static constexpr PhysicsMaterial SnowPhysics = PhysicsMaterials::SNOW;

    // Created on first use.
    static SnowMaterialsFactory& Instance();

    MaterialPtr GetSnowed(const MaterialPtr& material) { return Variant(material, true); }
    MaterialPtr GetOriginal(const MaterialPtr& material) { return Variant(material, false); }

private:
    MaterialPtr Variant(const MaterialPtr& material, bool snowy);

    std::map<MaterialPtr, MaterialPtr> _twins; // both ways
};

// Puts snow on an object and all below it, and takes it off again.
class SnowCover {
public:
    void Change(Object& object, bool isSnow);

private:
    std::vector<PhysicsMaterial> _defaultPhysicsMaterials;
};

} // namespace MapConstructor::Elements
