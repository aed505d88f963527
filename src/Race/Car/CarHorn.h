// The horn, which every player in the room hears.
#pragma once

#include "Engine/Scene/Component.h"

class AudioSource;

class CarHorn : public Component {
public:
    explicit CarHorn(AudioSource& source) : _source(source) {}

    void Horn();

private:
    void OnCreate() override;
    void HornRPC();

    AudioSource& _source;
};

// For the horn button.
struct CarHornManager {
    // Sounds the horn of the player's car, when there is one.
    static void Horn();
};
