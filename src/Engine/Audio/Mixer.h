// The voices that are sounding. Game code goes through AudioSource and Audio.
#pragma once

#include "Engine/Audio/AudioSource.h"

namespace Mixer {

struct Cue {
    SoundPtr sound;
    // While it lasts, the voice follows its place and its settings.
    Ref<AudioSource> source;
    bool isOneShot = false;
    float gain = 1;
    double startsAt = 0; // real time
    Playback playback;
    Vec3 position;
};

void Start(Cue cue);
// One-shots play on.
void Stop(const AudioSource& source);

} // namespace Mixer
