// Plays a sound from its object, and falls silent while it is disabled. The fields may change at
// any time.
//
//     car.Add<AudioSource>(Assets::Load<Sound>("Engine"), Playback{.loop = true, .spatial = true});
#pragma once

#include "Engine/Audio/Audio.h"
#include "Engine/Scene/Component.h"

class AudioSource : public Component, public Playback {
public:
    // Its sound is made as the scene is built, before it is shown.
    explicit AudioSource(SoundPtr sound = nullptr, const Playback& playback = {})
        : Playback(playback), sound(std::move(sound)) {
        Audio::Prepare(this->sound);
    }

    // From the beginning, after `delay` real seconds. It may be called in a template. A loop takes
    // up again when the source is enabled again.
    void Play(float delay = 0);
    void Stop();
    // By the clock, so it holds without a sound device too.
    bool IsPlaying() const;

    // Over whatever else is playing, with this source's place and settings.
    void PlayOneShot(SoundPtr shot, float volumeScale = 1);

    SoundPtr sound;

private:
    void OnEnabled() override;
    void OnDisabled() override;

    std::optional<double> _startsAt; // real time
};
