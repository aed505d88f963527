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
    // Keeps the map in the library, under its name. Saving it again replaces its own file, and
    // never another map's: a map that has no file yet, or has been renamed since, gets a new one.
    void Save();
    // Offers the map to the file picker.
    void Export();
    void Load();
    // Starts over with no elements and no name.
    void Clear();

    // The library file that this map was opened from or saved to; empty when it has none.
    const Path& OwnFile() const { return _ownFile; }

    // Every element is about to be destroyed.
    Event<> OnReplacing;

private:
    // Opens the map that was chosen in the library, if any.
    void OnFirstFrame() override;

    void OnLoaded(const Path& path, const std::string& content);
    void Replace(const MapData& map);

    Path _ownFile;
    std::string _ownName; // the map's name when it was last opened or saved
};

} // namespace MapConstructor
