/*
 * One timestamp, set by ApplyEffects, drives both the fading of the screen effects and the pause
 * that HasRested measures.
 */
#include "Map/Pads/PadManagers.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Render/ScreenEffects.h"
#include "Engine/Scene/Time.h"
#include "Platform/Prefs.h"

namespace MapElements {

PadManager::PadManager(EffectVolume& volume, AudioSource& audioSource)
    : _volume(volume), _audioSource(audioSource) {}

void PadManager::OnCreate() {
    _volume->weight = 0;
    UpdateEffects();
}

void PadManager::ApplyEffects() {
    _audioSource->Play();
    _lastTimeUsed = Time::Now();
}

void PadManager::UpdateEffects() {
    const int level =
        Prefs::GetInt(ProjectKeys::COLOR_CORRECTION_PREF, ProjectKeys::DEFAULT_COLOR_CORRECTION);
    ScreenEffects& effects = _volume->effects;
    effects.vignette.active = level > 1;
    effects.chromaticAberration.active = level > 1;
    effects.bloom.active = level > 2;
}

bool PadManager::HasRested(float seconds) const {
    return Time::Now() - _lastTimeUsed >= seconds;
}

void PadManager::OnFrame() {
    // With a duration of 1 s the weight is 0.75 after a quarter of a second. Before the first use
    // the timestamp is minus infinity, which gives 0.
    _volume->weight = 1 - Clamp01(float(Time::Now() - _lastTimeUsed) / _effectsDuration);
}

} // namespace MapElements
