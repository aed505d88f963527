// How the editor's palette sorts the catalogue.
#pragma once

#include "Engine/Assets/Assets.h"

namespace MapConstructor::ElementsManager {

struct ElementsGroup {
    std::string Sprite;                // the name of an interface icon
    std::string Name;                  // a key of the string table
    std::vector<std::string> Elements; // keys of ElementsIcons
    std::vector<bool> IsInvisible;     // for each element: kept for old maps, no longer offered

    std::vector<std::string> ElementsVisible() const {
        std::vector<std::string> visible;
        for (size_t i = 0; i < Elements.size(); ++i)
            if (!IsInvisible[i])
                visible.push_back(Elements[i]);
        return visible;
    }
};

struct GlobalElementsGroup {
    static constexpr const char* ASSET_KEY = "GlobalElementsGroup";

    static const GlobalElementsGroup& Instance() {
        return Assets::Require<GlobalElementsGroup>(ASSET_KEY);
    }

    std::vector<ElementsGroup> Groups;
};

} // namespace MapConstructor::ElementsManager
