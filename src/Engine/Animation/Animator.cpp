#include "Engine/Animation/Animator.h"

#include "Engine/Scene/Time.h"

namespace {
// A frame that stalls, as a scene's first does, must not swallow the animation.
constexpr float LONGEST_FRAME = 0.1f;
} // namespace

void Animator::Trigger(std::string_view trigger) {
    for (size_t i = 0; i < _clips.size(); ++i)
        if (_clips[i].trigger == trigger)
            return Play(i);
}

void Animator::Play(size_t clip) {
    _clip = clip;
    _nextCue = 0;
    _time = 0;
}

void Animator::OnFrame() {
    _time += std::min(useRealTime ? Time::RealDelta() : Time::Delta(), LONGEST_FRAME);
    const Clip& clip = _clips.at(_clip);
    for (const Track& track : clip.tracks)
        track.set(track.curve.At(_time));
    while (_nextCue < clip.cues.size() && clip.cues[_nextCue].time <= _time)
        clip.cues[_nextCue++].run();
}
