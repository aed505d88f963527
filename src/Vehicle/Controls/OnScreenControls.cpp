/*
 * Turns pointers and the device's tilt into the values that PlayerControls holds for driving. Each
 * frame OnScreenControls first shows the keys on the pads and the wheel, which also lets a free
 * wheel spring back, and then reads and publishes their values. The wheel obeys only the pointer
 * that took it, while a pad is held as long as one pointer or more is on it.
 */
#include "Vehicle/Controls/OnScreenControls.h"

#include "Engine/Scene/Time.h"
#include "Platform/Input.h"
#include "Platform/Tilt.h"

namespace {

// All in degrees.
constexpr float WHEEL_LOCK = 100;
constexpr float WHEEL_RETURN_PER_SECOND = 600;
constexpr float TILT_LOCK = 28;
constexpr float TILT_DEAD_ZONE = 1.5f;

float TiltSteering() {
    const float degrees = Tilt::Degrees().value_or(0);
    // The range works on the size of the tilt and the sign is put back afterwards: -14.75 degrees
    // gives -0.5.
    return std::copysign(InverseLerp(TILT_DEAD_ZONE, TILT_LOCK, std::abs(degrees)), degrees);
}

} // namespace

void DrivingPad::OnPointerEnter(const Ui::Pointer& pointer) {
    // A mouse can enter without a button down, so it has to press the pad itself.
    if (pointer.id != PointerEvent::MOUSE)
        _pointers.insert(pointer.id);
}

float SteeringWheel::Value() const {
    return _angle / WHEEL_LOCK;
}

void SteeringWheel::Show(float keys) {
    const float step = WHEEL_RETURN_PER_SECOND * Time::RealDelta();
    if (!_pointer)
        _angle = MoveTowards(_angle, 0, step);
    // Kept apart from the dragged angle: keys turn the rim but do not show up in Value, which
    // would report them as touch steering.
    _keyAngle = MoveTowards(_keyAngle, keys * WHEEL_LOCK, step);
    _rim->SetLocalRotation(AngleAxis(-_angle - _keyAngle, Axis::FORWARD));
}

void SteeringWheel::OnPointerDown(const Ui::Pointer& pointer) {
    if (!_pointer)
        _pointer = pointer.id;
}

void SteeringWheel::OnPointerUp(const Ui::Pointer& pointer) {
    if (_pointer == pointer.id)
        _pointer.reset();
}

void SteeringWheel::OnDrag(const Ui::Pointer& pointer) {
    if (_pointer != pointer.id)
        return;
    const Ui::Box box = GetObject().Require<Ui::Rect>().ScreenBox();
    const Vec2 to = pointer.position - box.Center();
    const Vec2 from = to - pointer.delta;
    // The signed angle between the old and new directions from the hub: from (0, 1) to (1, 0) is
    // 90 degrees.
    const float turn = std::atan2(from.y * to.x - from.x * to.y, glm::dot(from, to)) * RAD_TO_DEG;
    // Near the hub a tiny move is a wide angle, so the grip weakens there.
    const float grip = Clamp01(std::min(glm::length(from), glm::length(to)) / (box.Size().x / 5));
    // Held to the lock here and not in Value, so that after a drag past the end the wheel turns
    // back at once.
    _angle = std::clamp(_angle + turn * grip, -WHEEL_LOCK, WHEEL_LOCK);
}

void SteeringWheel::OnDisabled() {
    _pointer.reset();
    _angle = 0;
}

void SteeringModeSwitch::OnFrame() {
    const ControlMode mode = PlayerControls::mode;
    _buttons->SetActive(mode == ControlMode::Buttons);
    _wheel->SetActive(mode != ControlMode::Buttons && mode != ControlMode::Tilt);
}

void OnScreenControls::OnFrame() {
    const DriveInputs keys = PlayerControls::Keys();
    _setup.left->Show(keys.steer < 0);
    _setup.right->Show(keys.steer > 0);
    _setup.throttle->Show(keys.throttle > 0);
    _setup.brake->Show(keys.brake > 0);
    _setup.handbrake->Show(keys.handbrake > 0);
    _setup.wheel->Show(keys.steer);

    // Holding both arrows gives 0.
    PlayerControls::steerButtons = _setup.right->Value() - _setup.left->Value();
    PlayerControls::onScreen = {
        .throttle = _setup.throttle->Value(),
        .brake = _setup.brake->Value(),
        .steer = PlayerControls::mode == ControlMode::Tilt ? TiltSteering() : _setup.wheel->Value(),
        .handbrake = _setup.handbrake->Value(),
    };
}

void OnScreenControls::OnDisabled() {
    PlayerControls::steerButtons = 0;
    PlayerControls::onScreen = {};
}
