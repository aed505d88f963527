/*
 * Shows its object only in a room that plays a custom map, and on request writes that map to the
 * device under the name in the room's properties.
 */
#include "Race/Course/SaveFromRoom.h"

#include "App/GameMode.h"
#include "App/Interface/ToastManager.h"
#include "App/ProjectKeys.h"
#include "Engine/Assets/Strings.h"
#include "Map/File/FileSaver.h"
#include "Race/Course/MapContainerManager.h"

void SaveFromRoom::OnFirstFrame() {
    const auto mode = Network::RoomProperties().Get<GameMode>(ProjectKeys::GAME_MODE_KEY);
    GetObject().SetActive(mode == GameMode::CustomMap);
}

void SaveFromRoom::SaveFile() {
    using namespace MapConstructor::FileSaver;
    const auto name = Network::RoomProperties().Get<std::string>(ProjectKeys::MAP_FILE_NAME_KEY);
    // Without a name nothing is saved, and the message appears only when the save succeeds.
    if (name &&
        SaveToPersistent(*name, MapContainer::MapContainerManager::mapContent, Overwrite::No))
        ToastManager::ShowAndroidToastMessage(Strings::Get("race.mapSaved"));
}
