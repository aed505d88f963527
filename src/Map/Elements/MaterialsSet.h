// The colours that a map's author can give to elements. Maps store the position in this list.
#pragma once

#include "Engine/Render/Material.h"

namespace MapConstructor::Elements {

// Each colour comes plain, and in the light and dark bands of a kerb.
enum class Finish { Plain, Banded };

struct ElementMaterial {
    std::string name;
    std::string localizedName; // a key of the string table
    MaterialPtr material;
    MaterialPtr banded;
};

struct MaterialsSet {
    // An index outside the list gives the nearest entry.
    const MaterialPtr& GetMaterial(int32_t index, Finish finish = Finish::Plain) const;
    std::vector<std::string> GetNamesLocalized() const;

    std::vector<ElementMaterial> Materials;
};

using MaterialsSetPtr = std::shared_ptr<const MaterialsSet>;

} // namespace MapConstructor::Elements
