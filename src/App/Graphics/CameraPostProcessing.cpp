/*
 * Copies the current post-processing setting into the camera on the same object, on the first
 * frame and again at each Apply.
 */
#include "App/Graphics/CameraPostProcessing.h"

#include "Engine/Render/Camera.h"
#include "Engine/Render/GraphicsSettings.h"

void CameraPostProcessing::Apply() {
    for (CameraPostProcessing* each : Object::FindAll<CameraPostProcessing>(Inactive::Include))
        each->ApplyToCamera();
}

void CameraPostProcessing::ApplyToCamera() {
    GetObject().Require<Camera>().postProcessing = GraphicsSettings::Current().postProcessing;
}
