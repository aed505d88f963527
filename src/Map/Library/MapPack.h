// Adds the maps of a downloaded pack to the library. A pack is the JSON {"maps": [documents]}, and
// is trusted no more than any other map.
#pragma once

#include "Core/Event.h"
#include "Engine/Scene/Component.h"

#include <string>

namespace MapConstructor {

class MapPack : public Component {
public:
    explicit MapPack(std::string name) : _name(std::move(name)) {}

    // Leaves out the maps that the library already holds unchanged, and never replaces one.
    void AddToLibrary();

    Event<> OnAdded;

private:
    std::string _name;
};

} // namespace MapConstructor
