// Makes a new car the player's own, on the client that owns it. The first one in a scene wins.
#pragma once

#include "Engine/Scene/Component.h"
#include "Vehicle/VehicleHooks.h"

class CarSetup : public Component, public VehicleInitializer {
public:
    explicit CarSetup(VehicleController& controller) : _controller(controller) {}

    void Initialize() override;

private:
    VehicleController& _controller;
};
