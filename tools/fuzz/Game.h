// The game without a display, for the fuzz targets that need its content, a car or a room. It is
// made on first use and lasts for the whole run. In a room, the fuzz input plays the server.
#pragma once

#include "Core/Bytes.h"
#include "Net/Protocol.h"
#include "Pieces.h"

class Object;

namespace Fuzz {

// Starts the engine with the game's content and a data folder of its own, once.
void StartGame();
// Also places the services that outlast scenes: the scene loader, chat, pings. The session is left
// out, so that no room but the fuzz input's is entered.
void StartWithServices();
// Ends the scene, so that the next one is built afresh.
void EmptyScene();
void Frames(int count = 1);
// Destroys what Instantiate or a scene of the target's made, at the end of a frame.
void Clear(Object& object);

// A template with a FerrowCar in place of CarNetworkSync, as a car may be built.
inline constexpr const char* FERROW_CAR = "FerrowCar";

// A room of two, just joined: this game is actor 1, and actor 2, the master, is already there.
void EnterRoom(Net::Properties roomProperties = {});
// Each packet arrives as if the server had sent it, and a frame follows.
void Deliver(Bytes packet);
// One state of a view, holding the values of each component that it observes in turn.
void DeliverState(int viewId, const std::vector<Net::Array>& values);
// Actor 2's car from the template under `key`, as the server announces it. Null when it fails.
Object* SpawnOthersCar(std::string_view key);
// Gives up the room and the connection.
void LeaveRoom();

} // namespace Fuzz
