/*
 * Remembers when the sound was started and passes cues to the Mixer only while the source is live.
 * A Play made before that is taken up by OnEnabled.
 */
#include "Engine/Audio/AudioSource.h"

#include "Engine/Audio/Mixer.h"
#include "Engine/Scene/Time.h"

void AudioSource::Play(float delay) {
    Stop();
    _startsAt = Time::RealNow() + delay;
    if (IsLive())
        Mixer::Start({.sound = sound, .source = this, .startsAt = *_startsAt});
}

void AudioSource::Stop() {
    _startsAt.reset();
    Mixer::Stop(*this);
}

// A delay still running counts as playing. A 2 second sound at pitch 2 is over after 1 second.
bool AudioSource::IsPlaying() const {
    return IsLive() && sound && _startsAt &&
           (loop || (Time::RealNow() - *_startsAt) * pitch < sound->Seconds());
}

void AudioSource::PlayOneShot(SoundPtr shot, float volumeScale) {
    if (IsLive())
        Mixer::Start(
            {.sound = std::move(shot), .source = this, .isOneShot = true, .gain = volumeScale});
}

void AudioSource::OnEnabled() {
    if (IsPlaying())
        Mixer::Start({.sound = sound, .source = this, .startsAt = *_startsAt});
}

void AudioSource::OnDisabled() {
    if (!loop)
        _startsAt.reset();
    Mixer::Stop(*this);
}
