// The intro's car, and its wheels on display.
#pragma once

#include "Engine/Scene/Service.h"
#include "Vehicle/VehicleController.h"

namespace StartScene {

// Fits the wheels.
class CarTuner : public Component {
public:
    CarTuner(VehicleController& controller, std::string wheel)
        : _controller(controller), _wheel(std::move(wheel)) {}

private:
    void OnCreate() override;

    Ref<VehicleController> _controller;
    std::string _wheel;
};

// Takes the car from the player, and floors it when told to.
class CarController : public Component {
public:
    explicit CarController(VehicleController& controller) : _controller(controller) {}

    void SetDrive(bool drive) { _drive = drive; }

private:
    void OnFirstFrame() override { _controller->inputOverride.emplace(); }
    void OnFrame() override;

    Ref<VehicleController> _controller;
    bool _drive = false;
};

class WheelRotationManager : public SceneService<WheelRotationManager> {
public:
    explicit WheelRotationManager(bool enabled, float speed = 20)
        : _enabled(enabled), _speed(speed) {}

private:
    friend class WheelRotation;

    bool _enabled;
    float _speed; // degrees per real second
};

// Spins its object about its own x axis.
class WheelRotation : public Component {
private:
    void OnFrame() override;
};

} // namespace StartScene
