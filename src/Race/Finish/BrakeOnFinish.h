// On the finish window, which hides the pedals: brings the player's car to a halt.
#pragma once

#include "Engine/Scene/Component.h"

class BrakeOnFinish : public Component {
    void OnPhysicsStep() override;
};
