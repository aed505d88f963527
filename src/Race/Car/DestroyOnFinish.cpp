/*
 * Listens for the finish only while enabled, and then destroys the object over the network.
 */
#include "Race/Car/DestroyOnFinish.h"

#include "App/SceneNames.h"
#include "Engine/Assets/Scenes.h"
#include "Engine/Multiplayer/Network.h"
#include "Race/Checkpoints/CheckpointManager.h"

using Checkpoints::CheckpointManager;

void DestroyOnFinish::OnEnabled() {
    // In the editor scene it does not subscribe, so the object outlives a finish there.
    if (CheckpointManager::Instance && Scenes::ActiveName() != SceneNames::EDITOR)
        CheckpointManager::Instance->OnFinish.Subscribe(*this, &DestroyOnFinish::OnFinish);
}

void DestroyOnFinish::OnDisabled() {
    if (CheckpointManager::Instance)
        CheckpointManager::Instance->OnFinish.Unsubscribe(*this);
}

void DestroyOnFinish::OnFinish() {
    Network::Destroy(GetObject());
}
