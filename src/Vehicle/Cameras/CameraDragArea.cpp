/*
 * Divides a drag by the screen's height, so that it turns equally far at any resolution, and hands
 * it to each camera that exists and is live.
 */
#include "Vehicle/Cameras/CameraDragArea.h"

#include "Platform/Screen.h"
#include "Vehicle/Cameras/ChaseCamera.h"
#include "Vehicle/Cameras/ShowroomCamera.h"

void CameraDragArea::OnDrag(const Ui::Pointer& pointer) {
    const Vec2 drag = pointer.delta / float(Screen::Size().y);
    if (ChaseCamera::Instance && ChaseCamera::Instance->IsLive())
        ChaseCamera::Instance->Orbit(drag);
    if (ShowroomCamera::Instance && ShowroomCamera::Instance->IsLive())
        ShowroomCamera::Instance->Orbit(drag);
}
