// A car's engine, tyres and crashes, as they are heard.
#pragma once

#include "Engine/Audio/AudioSource.h"
#include "Engine/Physics/Contacts.h"

class VehicleController;

class CarSounds : public Component, public CollisionListener {
public:
    // The sources are put on `holder`, a child of the car.
    CarSounds(const VehicleController& car, Object& holder);

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnCollisionBegan(const Collision& collision) override;
    void Thump(float speed);

    const VehicleController& _car;
    AudioSource& _engine;
    AudioSource& _squeal;
    AudioSource& _impact;
    float _load = 0;
    float _fallSpeed = 0; // towards the wheels, while in the air
    double _nextThump = 0;
};
