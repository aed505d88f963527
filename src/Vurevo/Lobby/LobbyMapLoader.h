// The map that the master has chosen in the library, as the lobby needs it.
#pragma once

#include "Core/Event.h"
#include "Core/Files.h"
#include "Engine/Ui/Label.h"
#include "Net/Value.h"

class LobbyMapLoader final : public Component {
public:
    explicit LobbyMapLoader(Ui::Label& fileName) : _fileName(fileName) {}

    static bool IsMapLoaded();
    // As it is stored, read anew each time. Empty when the file is gone.
    static Bytes MapContent();
    static std::string MapFileName();
    // A file that does not validate gets a popup, and leaves these as they were.
    const std::string& MapName();
    const std::string& MapAuthor();

    // The room properties that name the map; empty texts without one.
    Net::Properties Describe();
    // Shows the chosen map and publishes it.
    void Select();
    // Shows the map that the room has, which this device did not choose.
    void ShowRoomsMap();

    // After Select.
    Event<> OnSelected;

private:
    void ReadHeading();

    Ref<Ui::Label> _fileName;
    std::string _cachedMapName;
    std::string _cachedMapAuthor;
    Path _mapNameCachedPath;
};
