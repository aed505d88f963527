/*
 * Turns the library's selected path into what the lobby shows and what the room publishes. That
 * path is shared static state, read anew on each call, while the name and author come from
 * validating the file and are kept together with the path they belong to. Select publishes first,
 * then updates the label and raises its event.
 */
#include "Vurevo/Lobby/LobbyMapLoader.h"

#include "App/ProjectKeys.h"
#include "Core/Text.h"
#include "Engine/Multiplayer/Network.h"
#include "Map/File/FileSaver.h"
#include "Map/File/MapLoader.h"
#include "Map/Library/ImportedMapsList.h"

using namespace MapConstructor;
using namespace ProjectKeys;

bool LobbyMapLoader::IsMapLoaded() {
    return !ImportedMapsList::SelectedMapPath.empty();
}

Bytes LobbyMapLoader::MapContent() {
    return FileSaver::LoadMapWithoutChecksAsBytes(ImportedMapsList::SelectedMapPath);
}

std::string LobbyMapLoader::MapFileName() {
    return Path(ImportedMapsList::SelectedMapPath).stem();
}

const std::string& LobbyMapLoader::MapName() {
    ReadHeading();
    return _cachedMapName;
}

const std::string& LobbyMapLoader::MapAuthor() {
    ReadHeading();
    return _cachedMapAuthor;
}

void LobbyMapLoader::ReadHeading() {
    const Path path = ImportedMapsList::SelectedMapPath;
    // The path is remembered only after a file validates, so a damaged one is read and validated
    // again on the next call. With nothing selected at first, both paths are empty and no file is
    // read.
    if (path == _mapNameCachedPath)
        return;
    if (const auto map = MapLoader::ValidateMap(FileSaver::MapBytesToString(MapContent()), path)) {
        _cachedMapName = map->name;
        _cachedMapAuthor = map->author;
        _mapNameCachedPath = path;
    }
}

Net::Properties LobbyMapLoader::Describe() {
    if (!IsMapLoaded())
        return {{MAP_FILE_NAME_KEY, ""}, {MAP_NAME_KEY, ""}, {MAP_AUTHOR_KEY, ""}};
    ReadHeading(); // once, so that a damaged file gets one popup
    const auto shortened = [](const std::string& text) { return Text::Truncate(text, 100); };
    return {{MAP_FILE_NAME_KEY, MapFileName()},
            {MAP_NAME_KEY, shortened(_cachedMapName)},
            {MAP_AUTHOR_KEY, shortened(_cachedMapAuthor)}};
}

void LobbyMapLoader::Select() {
    // Describe refreshes the cached name that the next line shows, so it has to run first.
    Network::SetRoomProperties(Describe());
    _fileName->SetText(IsMapLoaded() ? _cachedMapName : "-");
    OnSelected.Raise();
}

void LobbyMapLoader::ShowRoomsMap() {
    _fileName->SetText(Network::RoomProperties().Get<std::string>(MAP_NAME_KEY, "-"));
}
