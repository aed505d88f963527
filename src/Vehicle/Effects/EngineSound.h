// An engine as it is heard: loops recorded at a few steady revs, each with the throttle open and
// shut. A car plays the two recordings nearest its revs, pitched to them, and blends by its load.
#pragma once

#include "Engine/Audio/Sound.h"

struct EngineSound {
    struct Loop {
        float rpm; // at which it was recorded; played at pitch revs / rpm
        bool onLoad;
        SoundPtr sound;
    };

    std::vector<Loop> loops; // each rpm has one loop of each load; any order
};
