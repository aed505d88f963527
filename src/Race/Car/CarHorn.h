// The horn, which every player in the room hears for as long as it is held.
#pragma once

#include "Engine/Scene/Component.h"

class AudioSource;

// A press is the remote call "HornRPC", sent again while the horn is held, and a release is
// "HornReleaseRPC". Each press sounds the horn for a while at least, so a player whose game knows
// no release hears it end soon after the last press, and a lost release cannot leave it sounding.
class CarHorn : public Component {
public:
    // The source plays a loop.
    explicit CarHorn(AudioSource& source) : _source(source) {}

    // Presses it, on every client; it sounds until Release().
    void Horn();
    void Release();
    bool IsSounding() const;

private:
    void OnCreate() override;
    void OnFrame() override;
    void HornRPC();
    void HornReleaseRPC();

    AudioSource& _source;
    bool _held = false;
    double _nextPress = 0; // real time at which a held horn tells the room again
    double _pressedAt = 0; // real time of the first press of this toot
    double _silentAt = 0;  // real time at which it stops unless pressed again
};

// For the horn button.
struct CarHornManager {
    // Sounds the horn of the player's car, when there is one, until it is released.
    static void Horn();
    static void Release();
};

// On the horn button: holds the horn while the button or the H key is held.
class HornButton : public Component {
private:
    void OnFrame() override;
    void OnDisabled() override;

    bool _held = false;
};
