/*
 * Holds the one set of graphics settings that is shared by all callers, and derives shadows and
 * the texture budget from a quality level.
 */
#include "Engine/Render/GraphicsSettings.h"

GraphicsSettings& GraphicsSettings::Current() {
    static GraphicsSettings current;
    return current;
}

void GraphicsSettings::SetQualityLevel(int level) {
    // A level out of range goes to the nearest: 7 becomes 3.
    qualityLevel = std::clamp(level, INTRO_QUALITY, HIGH_QUALITY);
    const bool high = qualityLevel == HIGH_QUALITY;
    shadowMapSize = qualityLevel == LOW_QUALITY ? 0 : high ? 2048 : 1024;
    shadowDistance = high ? 100 : 60;
    textureBudgetMb = GraphicsSettings().textureBudgetMb;
    // Raised last, so that listeners find the new values.
    OnQualityChanged.Raise();
}
