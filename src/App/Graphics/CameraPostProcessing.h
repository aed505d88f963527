// Makes the Camera beside it follow the player's post-processing setting.
#pragma once

#include "Engine/Scene/Object.h"

class CameraPostProcessing : public Component {
public:
    // After the setting has changed. Reaches inactive cameras too.
    static void Apply();

private:
    void OnFirstFrame() override { ApplyToCamera(); }
    void ApplyToCamera();
};
