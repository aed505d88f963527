// What the local player hears and sees of a pad, and the pause before the next pad of its kind
// works. A scene has one manager for each kind.
#pragma once

#include "App/ProjectKeys.h"
#include "Core/Ref.h"
#include "Engine/Scene/Component.h"

#include <limits>

class AudioSource;
class EffectVolume;

namespace MapElements {

class PadManager : public Component {
public:
    PadManager(EffectVolume& volume, AudioSource& audioSource);

    void ApplyEffects();
    // Follows the player's colour correction setting.
    void UpdateEffects();

protected:
    void OnCreate() override;
    bool HasRested(float seconds) const;

private:
    void OnFrame() override;

    Ref<EffectVolume> _volume;
    Ref<AudioSource> _audioSource;
    float _effectsDuration = 1; // seconds
    double _lastTimeUsed = -std::numeric_limits<double>::infinity();
};

class BoosterManager : public PadManager {
public:
    static inline Ref<BoosterManager> Instance;

    using PadManager::PadManager;
    bool CanUseBooster() const { return HasRested(ProjectKeys::BOOSTER_TIME); }

private:
    void OnCreate() override {
        Instance = this;
        PadManager::OnCreate();
    }
};

class SlowDownManager : public PadManager {
public:
    static inline Ref<SlowDownManager> Instance;

    using PadManager::PadManager;
    bool CanUseSlowDown() const { return HasRested(ProjectKeys::SLOWDOWN_TIME); }

private:
    void OnCreate() override {
        Instance = this;
        PadManager::OnCreate();
    }
};

} // namespace MapElements
