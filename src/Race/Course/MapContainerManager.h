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

    // To the room, where it stays for those who join later.
    static void SendFile(const Bytes& bytes, const std::string& path);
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
