// Keeps the length of motion blur the same at any frame rate: a longer frame holds more motion, so
// a smaller share of it is smeared.
#pragma once

#include "Engine/Render/GraphicsSettings.h"
#include "Engine/Scene/Service.h"

class FrameDependentMotionBlur : public PersistentService<FrameDependentMotionBlur> {
public:
    int targetFrameRate = 60;
    float targetMotionBlur = 0.2f;
    ScreenEffects* volumeProfile = &GraphicsSettings::Current().effects;

private:
    void OnFirstFrame() override;
    void OnFrame() override;
};
