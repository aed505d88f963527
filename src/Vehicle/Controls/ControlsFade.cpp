/*
 * Decides each frame whether the controls are faded and moves one shared alpha towards that state;
 * Apply writes it to the group that OnCreate added to each control. When neither keys nor a
 * pointer speak up, the last decision stands, so on a desktop the controls stay faint after the
 * keys are let go.
 */
#include "Vehicle/Controls/ControlsFade.h"

#include "Engine/Scene/Time.h"
#include "Engine/Ui/Pointer.h"
#include "Platform/Input.h"
#include "Vehicle/PlayerControls.h"

namespace {

bool KeysDrive() {
    const DriveInputs keys = PlayerControls::Keys();
    return keys.throttle > 0 || keys.brake > 0 || keys.steer != 0 || keys.handbrake > 0;
}

} // namespace

void ControlsFade::OnCreate() {
    for (const Ref<Object>& control : _controls)
        _groups.emplace_back(control->Add<Ui::Group>());
}

void ControlsFade::OnFrame() {
    // The pointer is asked first, so it wins over keys held in the same frame.
    if (Input::IsTouchDevice() || PointerCameToControls())
        _faded = false;
    else if (KeysDrive())
        _faded = true;
    const float seconds = _faded ? FADE_OUT_SECONDS : FADE_IN_SECONDS;
    // Scaled by the whole span of alpha, 0.88, so that a full fade takes exactly the chosen
    // seconds.
    _alpha = MoveTowards(_alpha, _faded ? FADED_ALPHA : 1,
                         (1 - FADED_ALPHA) * Time::RealDelta() / seconds);
    Apply();
}

void ControlsFade::OnDisabled() {
    _faded = false;
    _alpha = 1;
    Apply();
}

bool ControlsFade::PointerCameToControls() const {
    for (const InputEvent& event : Input::Events()) {
        const auto* pointer = std::get_if<PointerEvent>(&event);
        if (!pointer ||
            (pointer->phase != PointerEvent::Phase::Down &&
             !(pointer->phase == PointerEvent::Phase::Move && pointer->id == PointerEvent::MOUSE)))
            continue;
        const Object* hit = Ui::HitAt(pointer->position);
        for (const Ref<Object>& control : _controls)
            if (control && hit && hit->IsWithin(*control))
                return true;
    }
    return false;
}

void ControlsFade::Apply() const {
    for (const Ref<Ui::Group>& group : _groups)
        if (group)
            group->alpha = _alpha;
}
