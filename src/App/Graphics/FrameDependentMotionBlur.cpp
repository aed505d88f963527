/*
 * Sets the blur intensity each frame from the smoothed frame time.
 */
#include "App/Graphics/FrameDependentMotionBlur.h"

#include "Engine/Scene/Time.h"

void FrameDependentMotionBlur::OnFirstFrame() {
    if (volumeProfile)
        return;
    Log::Warning("Can't find motion blur in this profile.");
    SetEnabled(false);
}

void FrameDependentMotionBlur::OnFrame() {
    // With the defaults, a frame of 1/60 s gets 0.2 and one of 1/30 s gets 0.1.
    if (const float frame = Time::SmoothDelta(); frame > 0)
        volumeProfile->motionBlur.intensity =
            Clamp01(targetMotionBlur / float(targetFrameRate) / frame);
}
