/*
 * Holds the custom map's file in static fields, so that it survives the change from lobby to race,
 * and passes it on by room events. A master whose room does not have the file yet sends it when
 * the scene starts or the room is joined. The others keep what arrives in OnEvent, and
 * OnMapContentLoaded hands it to the scene.
 */
#include "Race/Course/MapContainerManager.h"

#include "App/GameMode.h"
#include "App/ProjectKeys.h"

namespace MapContainer {
namespace {

const char* Describe(const Bytes& bytes) {
    return bytes.empty() ? "null" : "not null";
}

} // namespace

void MapContainerManager::OnInstalled() {
    Network::OnJoinedRoom.Subscribe(*this, &MapContainerManager::SendIfMaster);
    Network::OnRoomEvent.Subscribe(*this, &MapContainerManager::OnEvent);
    // The static fields would otherwise carry this room's map into the next one.
    Network::OnLeftRoom.Subscribe(*this, [] {
        mapContent.clear();
        filePath.clear();
        dataRoomName.clear();
    });
}

// The room keeps what the lobby has sent already.
void MapContainerManager::SendIfMaster() {
    const auto mode = Network::RoomProperties().Get<GameMode>(ProjectKeys::GAME_MODE_KEY);
    if (_initialized || !Network::IsMaster() || mode != GameMode::CustomMap || HasRoomsMap())
        return;
    // Set before sending, so this instance tries only once, even if SendFile finds nothing to
    // send.
    _initialized = true;
    SendFile(mapContent, filePath);
}

void MapContainerManager::SendFile(const Bytes& bytes, const std::string& path) {
    if (bytes.empty() || path.empty() || !Network::InRoom())
        return;
    Log::Info("Server. Sending event. File path: {}. Data is {}", path, Describe(bytes));
    // The event goes to the others alone, so the sender notes the room here itself, and only if
    // the event could be raised.
    if (Network::RaiseEvent(ServerAnswersEventCode, Net::Array{bytes, path}, Net::Receivers::Others,
                            Net::Caching::InRoom))
        dataRoomName = Network::CurrentRoom()->name;
}

bool MapContainerManager::HasRoomsMap() {
    return !mapContent.empty() && Network::InRoom() && dataRoomName == Network::CurrentRoom()->name;
}

bool MapContainerManager::Receive(const Network::RoomEvent& event) {
    if (event.code != ServerAnswersEventCode || !event.fromMaster || !Network::InRoom())
        return false;
    Bytes bytes = event.content[0].As<Bytes>().value_or(Bytes());
    std::string path = event.content[1].As<std::string>().value_or("");
    // The same file again is no news and must not load the map anew; one kept from another room
    // does count as new.
    if (HasRoomsMap() && bytes == mapContent && path == filePath)
        return false;
    mapContent = std::move(bytes);
    filePath = std::move(path);
    dataRoomName = Network::CurrentRoom()->name;
    Log::Info("Client. Data is {}", Describe(mapContent));
    return true;
}

void MapContainerManager::OnEvent(const Network::RoomEvent& event) {
    // A request is only logged, not answered.
    if (event.code == ClientAsksEventCode) {
        const Net::Player* sender = Network::FindPlayer(event.sender);
        Log::Info("Server. Received event from {}. Data is {}", sender ? sender->nickname : "",
                  Describe(mapContent));
    } else if (Receive(event)) {
        ForceCallEvent();
    }
}

} // namespace MapContainer
