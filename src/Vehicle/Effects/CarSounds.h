// A car's engine, tyres and crashes, as they are heard.
#pragma once

#include "Engine/Audio/AudioSource.h"
#include "Engine/Physics/Contacts.h"

#include <vector>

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

    struct EngineLoop {
        AudioSource* source;
        float rpm;
        bool onLoad;
    };

    // Shares of each recording at these revs, by nearness on a log scale, kept in equal power.
    void MixEngine(float rpm, float volume);

    const VehicleController& _car;
    Object& _holder;
    std::vector<EngineLoop> _engine;
    AudioSource& _squeal;
    AudioSource& _impact;
    float _load = 0;
    float _fallSpeed = 0; // towards the wheels, while in the air
    double _nextThump = 0;
};
