// The editor's ways in and out for a whole map. A load that fails leaves the map as it was, and one
// that succeeds can be undone.
#pragma once

#include "Core/Event.h"
#include "Core/Files.h"
#include "Engine/Scene/Component.h"

namespace MapConstructor {

struct MapData;

class MapLoaderHelper : public Component {
public:
    void Save();
    void Load();
    // Starts over with no elements and no name.
    void Clear();

    // Every element is about to be destroyed.
    Event<> OnReplacing;

private:
    // Opens the map that was chosen in the library, if any.
    void OnFirstFrame() override;

    void OnLoaded(const Path& path, const std::string& content);
    void Replace(const MapData& map);
};

} // namespace MapConstructor
