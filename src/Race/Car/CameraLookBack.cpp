/*
 * Each frame joins touch and key into one held state, which drives both the chase camera and the
 * button's tint.
 */
#include "Race/Car/CameraLookBack.h"

#include "Engine/Scene/Time.h"
#include "Platform/Input.h"
#include "Vehicle/Cameras/ChaseCamera.h"

namespace {

constexpr float FADE_SECONDS = 0.05f;

void LookBack(bool back) {
    if (ChaseCamera::Instance)
        ChaseCamera::Instance->lookBack = back;
}

} // namespace

// A mouse that merely passes over the button does not count.
void CameraLookBack::OnPointerEnter(const Ui::Pointer& pointer) {
    _touched |= pointer.id != PointerEvent::MOUSE;
}

void CameraLookBack::OnFrame() {
    const bool held = _touched || Input::IsHeld(Key::C);
    LookBack(held);
    // A full fade takes 0.05 s of real time, so a 0.01 s frame moves it by 0.2.
    _fade = MoveTowards(_fade, held ? 1 : 0, Time::RealDelta() / FADE_SECONDS);
    if (targetGraphic)
        targetGraphic->color = Lerp(Colors::WHITE, pressedColor, _fade);
}

void CameraLookBack::OnDisabled() {
    // A touch kept here would turn the camera again on enabling.
    _touched = false;
    LookBack(false);
}
