// What is done to the finished picture of a camera that has post-processing on.
#pragma once

#include "Core/Color.h"
#include "Engine/Render/Listed.h"

struct ScreenEffects {
    struct Effect {
        bool active = false;
        float intensity = 0; // 0..1
    };

    // The defaults describe the picture as it already is.
    struct Grading {
        float exposure = 0.15f; // in stops
        float contrast = 35;    // per cent
        float saturation = 0;   // per cent

        bool operator==(const Grading&) const = default;
    };

    Grading grading;
    Effect vignette{false, 0.3f};
    Effect chromaticAberration{false, 0.2f};
    Effect bloom{false, 0.4f};
    // The share of a frame's motion that is smeared each way.
    Effect motionBlur{false, 0.2f};
    Color vignetteColor = Color::Hex(0x06143C);

    // The player's settings under every live volume. An effect that is off has no intensity.
    static ScreenEffects Blended();
};

// Pulls the screen effects toward its own active ones, by its weight.
class EffectVolume : public Listed<EffectVolume> {
public:
    explicit EffectVolume(const ScreenEffects& effects) : effects(effects) {}

    ScreenEffects effects;
    float weight = 1;
};
