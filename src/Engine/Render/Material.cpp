/*
 * Keeps keywords as a short list searched linearly, and works out a material's transparency from
 * its current fields on each call.
 */
#include "Engine/Render/Material.h"

Keywords& Keywords::Global() {
    static Keywords global = [] {
        Keywords defaults;
        defaults.Set(SCRATCHES, true);
        return defaults;
    }();
    return global;
}

bool Keywords::Has(std::string_view keyword) const {
    return std::find(_enabled.begin(), _enabled.end(), keyword) != _enabled.end();
}

void Keywords::Set(std::string_view keyword, bool enabled) {
    // Erasing first keeps each name in the list at most once, so a single disable is enough after
    // repeated enables.
    std::erase(_enabled, keyword);
    if (enabled)
        _enabled.emplace_back(keyword);
}

bool Material::IsTransparent() const {
    return blend != Blend::Opaque || shading == Shading::Glass || !depthTest ||
           keywords.Has(Keywords::RESPAWNED);
}
