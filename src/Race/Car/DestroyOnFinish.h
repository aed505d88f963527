// Removes its object, for all players, when the local player finishes. Not for cars: a finished
// player has to stay ranked.
#pragma once

#include "Engine/Scene/Component.h"

class DestroyOnFinish : public Component {
private:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFinish();
};
