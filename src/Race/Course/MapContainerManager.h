// Carries a custom map's file from the lobby into the race, and from the master to everyone else.
#pragma once

#include "Engine/Multiplayer/Network.h"
#include "Engine/Scene/Service.h"

namespace MapContainer {

class MapContainerManager : public SceneService<MapContainerManager> {
public:
    static constexpr int ClientAsksEventCode = 4;
    static constexpr int ServerAnswersEventCode = 5;

    // These outlive the scene. The file is as it is stored: still encrypted.
    static inline Bytes mapContent;
    // Where it lay on the sender's device: a label, never to be opened.
    static inline std::string filePath;
    // The room that the last map was received in.
    static inline std::string dataRoomName;

    // To the room, where it stays for those who join later, and also a new master.
    static void SendFile(const Bytes& bytes, const std::string& path);
    // Keeps the master's file from the room. False when it is no such file, or the one already
    // kept.
    static bool Receive(const Network::RoomEvent& event);
    // A file that came from this room, or was sent to it.
    static bool HasRoomsMap();
    void ForceCallEvent() { OnMapContentLoaded.Raise(mapContent, filePath); }

    Event<const Bytes&, const std::string&> OnMapContentLoaded;

private:
    void OnInstalled() override;
    void OnFirstFrame() override { SendIfMaster(); }

    void SendIfMaster();
    void OnEvent(const Network::RoomEvent& event);

    bool _initialized = false;
};

} // namespace MapContainer
