// The background music: one track for the whole run, faded and muffled as each scene's token asks.
#pragma once

#include "Core/Curve.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Scene/Service.h"

// What a scene wants of the music. Once it is gone, the music stays as it was.
class MusicToken : public SceneService<MusicToken> {
public:
    explicit MusicToken(float volumeMultiplier = 1, bool pause = false)
        : pause(pause), volumeMultiplier(volumeMultiplier) {}

    bool pause;
    float volumeMultiplier;
};

class MusicManager : public PersistentService<MusicManager> {
public:
    // `lowPassCurve` leads from muffling, 0..1, to a cutoff in Hz. Under 11 Hz means no filter.
    MusicManager(SoundPtr clip, Curve lowPassCurve)
        : _clip(std::move(clip)), _lowPassCurve(std::move(lowPassCurve)) {}

private:
    void OnFirstFrame() override;
    void OnFrame() override;

    float _volume = 0.3f;
    float _speed = 0.05f;        // volume per second
    float _speedLowPass = 0.25f; // state per second
    SoundPtr _clip;
    Curve _lowPassCurve;
    AudioBus _mixerGroup = AudioBus::Music;

    Ref<AudioSource> _source;
    bool _lastEnabledState = true;
    float _lastVolumeLocal = 1;
    float _lowPassState = 0; // 0 is fully muffled, 1 clear
};
