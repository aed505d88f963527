/*
 * Finds a colour's material by its stored index and lists the localized names in the same order,
 * so the option picked in a dropdown is also the material's index.
 */
#include "Map/Elements/MaterialsSet.h"

#include "Core/Nearest.h"
#include "Engine/Assets/Strings.h"

namespace MapConstructor::Elements {

const MaterialPtr& MaterialsSet::GetMaterial(int32_t index, Finish finish) const {
    // In a list of four, a stored 9 gives entry 3.
    const ElementMaterial& entry = Nearest(Materials, index);
    return finish == Finish::Banded ? entry.banded : entry.material;
}

std::vector<std::string> MaterialsSet::GetNamesLocalized() const {
    std::vector<std::string> names;
    for (const ElementMaterial& entry : Materials)
        names.push_back(Strings::Get(entry.localizedName));
    return names;
}

} // namespace MapConstructor::Elements
