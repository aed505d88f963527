/*
 * Fades a looping source towards the level that the scene's token asks for, and drives the
 * low-pass filter from a second fade with its own speed.
 */
#include "App/Music/MusicManager.h"

#include "Engine/Scene/Time.h"

namespace {

constexpr float LOWEST_CUTOFF = 11;

} // namespace

void MusicManager::OnFirstFrame() {
    _source = GetObject().Add<AudioSource>(_clip,
                                           Playback{.volume = 0, .loop = true, .bus = _mixerGroup});
    _source->Play();
}

void MusicManager::OnFrame() {
    if (const Ref<MusicToken>& token = MusicToken::Instance) {
        _lastEnabledState = !token->pause && token->volumeMultiplier != 0;
        _lastVolumeLocal = token->volumeMultiplier;
    }
    const float target = _lastEnabledState ? _lastVolumeLocal : 0;
    // At a multiplier of 1 the volume climbs from 0 to 0.3 in 6 s, while the filter state reaches
    // 1 in 4 s.
    _source->volume = MoveTowards(_source->volume, target * _volume, _speed * Time::Delta());
    _lowPassState = MoveTowards(_lowPassState, target, _speedLowPass * Time::Delta());

    const float cutoff = _lowPassCurve.At(1 - _lowPassState);
    _source->lowPassCutoff = cutoff >= LOWEST_CUTOFF ? std::optional(cutoff) : std::nullopt;
}
