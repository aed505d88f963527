// The element catalogue: each type's template and icon. A type's id is its position here and is
// stored in maps, so the order never changes.
#pragma once

#include "Engine/Render/Texture.h"
#include "Map/Elements/Element.h"

#include <unordered_map>

namespace MapConstructor {

class ElementsIcons {
public:
    static constexpr const char* ASSET_KEY = "ElementsIcons";
    static constexpr int ICON_SIZE = 160; // pixels

    static ElementsIcons& Instance();

    explicit ElementsIcons(std::vector<std::string> templateKeys);

    const std::vector<std::string> elements;

    // A new element with its default settings. Null when the template cannot be created.
    Element* Create(int32_t index, const Pose& pose = {}) const;
    // Creates the map's element at `position` in its list. Null, after a line in the log, for a
    // type that the catalogue lacks.
    Element* Build(const MapData& map, size_t position, Object* parent = nullptr) const;

    // These throw for a key that is not in the catalogue. An icon is rendered when first asked
    // for, which takes some milliseconds. It has a clear background, and is null without a display.
    int32_t GetElementIndex(const std::string& element) const;
    TexturePtr GetElementSprite(const std::string& element);
    std::pair<TexturePtr, int32_t> GetElement(const std::string& element) {
        return {GetElementSprite(element), GetElementIndex(element)};
    }

private:
    Element* Create(const ElementData& record, Object* parent) const;

    std::unordered_map<std::string, int32_t> _indices;
    std::vector<TexturePtr> _sprites;
};

} // namespace MapConstructor
