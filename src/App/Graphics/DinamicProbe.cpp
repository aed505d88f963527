/*
 * Compares the camera's squared distance from the probe's bounds with 2500, which is 50 units, and
 * acts only when the answer changes, so staying near does not render again.
 */
#include "App/Graphics/DinamicProbe.h"

#include "Engine/Render/Camera.h"

void DinamicProbe::OnFrame() {
    const Camera* camera = Camera::Main();
    if (!camera)
        return;
    const bool near = _probe->WorldBounds().SqrDistance(camera->GetObject().Position()) <=
                      ACTIVATION_DISTANCE_SQR;
    if (near == _probe->IsEnabled())
        return;
    _probe->SetEnabled(near);
    if (!near)
        return;
    _probe->resolution = 256;
    _probe->staticOnly = true;
    _probe->facesPerFrame = 1;
    _probe->Render();
}
