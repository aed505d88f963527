// Plays clips: curves that drive values, and cues that happen at their time.
#pragma once

#include "Core/Curve.h"
#include "Engine/Scene/Component.h"

#include <string>

class Animator : public Component {
public:
    struct Track {
        Curve curve; // over seconds
        std::function<void(float)> set;
    };

    struct Cue {
        float time;
        std::function<void()> run;
    };

    struct Clip {
        std::string trigger;
        std::vector<Track> tracks;
        std::vector<Cue> cues; // in order of time
    };

    // The first clip plays by itself. Each holds its last values.
    explicit Animator(std::vector<Clip> clips) : _clips(std::move(clips)) {}

    // Changes to the clip with this trigger, if there is one.
    void Trigger(std::string_view trigger);
    // Back to the start of the first clip.
    void Rewind() { Play(0); }

    bool useRealTime = false;

private:
    void OnFrame() override;
    void Play(size_t clip);

    std::vector<Clip> _clips;
    size_t _clip = 0;
    size_t _nextCue = 0;
    float _time = 0;
};
