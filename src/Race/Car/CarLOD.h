// Makes a car cost less the smaller it looks: parts of it are hidden, and another player's car gets
// simpler wheels and at last stops being simulated.
#pragma once

#include "Engine/Scene/Object.h"
#include "Vehicle/VehicleHooks.h"

#include <array>

class NetView;
namespace CarDamage {
class VehicleDamage;
}

class CarLOD : public Component, public DetailGroups {
public:
    struct Setup {
        float carSize = 4; // metres
        float lodBias = 1; // scales the height on screen
        Vec3 sphereCenter; // of a sphere around the car, in its own space
        float sphereRadius = 3;
    };

    CarLOD(VehicleController& controller, const Setup& setup)
        : _controller(controller), _setup(setup) {}

    // 0 is near, 1 mid-range and 2 far. Group i shows while the level is at most i.
    static int LevelFor(float screenSpaceHeight);
    int ActiveLOD() const { return _level; }
    float ScreenSpaceHeight() const { return _screenSpaceHeight; }
    bool IsVisible() const { return _isVisible; }

    void AddToLod(int index, Object& object) override;

private:
    void OnCreate() override;
    void OnLateFrame() override;
    void Measure();
    void SetPhysicsMode(bool frozen);
    void ShowGroups();

    VehicleController& _controller;
    Setup _setup;
    Ref<NetView> _view;
    Ref<CarDamage::VehicleDamage> _vehicleDamage;
    std::array<std::vector<Ref<Object>>, COUNT> _lodGroup;

    float _distanceToCamera = 0;
    float _fov = 70;
    float _screenSpaceHeight = 0;
    int _level = 0;
    int _oldLevel = -1;
    bool _isVisible = true;
    bool _forceUpdate = true;
    Vec3 _lastPosition;
    Vec3 _observedVelocity;
};
