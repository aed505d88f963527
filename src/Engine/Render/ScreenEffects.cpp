/*
 * Folds the listed volumes one after another over the player's settings. Where several volumes
 * want the same effect, their order in the list matters.
 */
#include "Engine/Render/ScreenEffects.h"

#include "Engine/Render/GraphicsSettings.h"

ScreenEffects ScreenEffects::Blended() {
    ScreenEffects result = GraphicsSettings::Current().effects;
    for (const auto member : {&ScreenEffects::vignette, &ScreenEffects::chromaticAberration,
                              &ScreenEffects::bloom, &ScreenEffects::motionBlur}) {
        // An effect that is off starts from 0, not from its stored intensity. A volume that wants
        // 0.4 at weight 0.5 then gives 0.2.
        float intensity = (result.*member).active ? (result.*member).intensity : 0;
        for (const EffectVolume* volume : EffectVolume::All())
            if (const Effect& wanted = volume->effects.*member; wanted.active)
                intensity = Lerp(intensity, wanted.intensity, Clamp01(volume->weight));
        result.*member = {intensity > 0, Clamp01(intensity)};
    }
    for (const EffectVolume* volume : EffectVolume::All())
        if (volume->effects.vignette.active)
            result.vignetteColor =
                Lerp(result.vignetteColor, volume->effects.vignetteColor, Clamp01(volume->weight));
    // Grading is not blended: the last volume whose grading differs from the defaults replaces it
    // whole, whatever its weight.
    for (const EffectVolume* volume : EffectVolume::All())
        if (volume->effects.grading != Grading{})
            result.grading = volume->effects.grading;
    return result;
}
