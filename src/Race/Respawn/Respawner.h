// Puts the local player's car back at the last checkpoint: at rest, repaired, and a ghost.
#pragma once

#include "Core/Event.h"
#include "Engine/Scene/Service.h"

namespace Checkpoints {

// Where a car is set down at a checkpoint: a little above it, and level.
Pose PoseAbove(const Object& checkpoint);

class Respawner : public SceneService<Respawner> {
public:
    static void RespawnPlayer();

    // Before every respawn.
    Event<> OnRespawn;
};

} // namespace Checkpoints
