// The lobby's screen: players on the left, the race's settings and the ready button on the right,
// and the cars between them.
#pragma once

#include "Vurevo/Lobby/CameraLogic.h"

// Adds the lobby's components to `lobby`, which has the scene's NetView.
void AddLobbyScreen(Object& lobby, std::vector<Ref<Object>> places, ShowroomCamera& camera,
                    Object& middle);
