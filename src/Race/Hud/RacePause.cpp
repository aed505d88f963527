/*
 * Stops game time while at least one holder wants it stopped, asking again each frame.
 */
#include "Race/Hud/RacePause.h"

#include "Engine/Multiplayer/Network.h"
#include "Engine/Scene/Time.h"
#include "Map/Elements/ConstructorOnly.h"
#include "Race/Checkpoints/CheckpointManager.h"

bool RacePause::IsAlone() {
    return !Network::InRoom() || Network::IsOffline();
}

bool RacePause::Wanted() const {
    // The editor has a race only while its map is driven.
    const bool race = Checkpoints::CheckpointManager::Instance &&
                      !MapConstructor::ConstructorOnly::IsInGameplay();
    return IsAlone() && (_over == Over::Anything || race);
}

void RacePause::Hold(bool hold) {
    // Called every frame, so without this one holder would be counted many times.
    if (hold == _holding)
        return;
    _holding = hold;
    if (hold && _holds++ == 0) {
        // A second holder would read 0 here, and time would never start again.
        _scaleBefore = Time::Scale();
        Time::SetScale(0);
    } else if (!hold && --_holds == 0) {
        Time::SetScale(_scaleBefore);
    }
}
