// The map library.
#pragma once

#include <string>

namespace MapConstructor {

class ImportedMapsList {
public:
    // The map chosen for play or for editing; empty for none. It outlives the scene.
    static inline std::string SelectedMapPath;
};

} // namespace MapConstructor
