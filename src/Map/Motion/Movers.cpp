/*
 * Step asks the derived class's Advance for an amount and applies it to a stored world pose, not
 * to the previous step's result, so rounding errors do not add up.
 */
#include "Map/Motion/Movers.h"

#include "Core/Nearest.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Scene/Time.h"
#include "Map/Elements/ConstructorOnly.h"
#include "Map/Motion/SyncedTime.h"

namespace MapElements {

void Mover::OnFirstFrame() {
    _rb = GetObject().Get<Rigidbody>();
    _initialLocal = GetObject().LocalPose();
}

void Mover::Step() {
    if (MapConstructor::ConstructorOnly::IsInGameplay()) {
        Rest();
        return;
    }
    // Read at the first moving step after a Rest, so that a parent moved in the meantime is taken
    // into account.
    if (!_initialGlobal) {
        _initialGlobal = GetObject().WorldPose();
        if (_rb)
            _rb->SetInterpolated(true);
    }
    const float amount = Advance(Nearest(_speeds, speedIndex));
    if (_motion == Motion::Slide) {
        _rb->MoveTo(*_initialGlobal * (_travel.axis * amount));
        return;
    }
    const Quat rotation = _initialGlobal->rotation * AngleAxis(amount, _travel.axis);
    if (_rb)
        _rb->TurnTo(rotation);
    else
        GetObject().SetRotation(rotation);
}

void Mover::Rest() {
    // The stored pose doubles as a flag: later calls leave the object where it has since been put.
    if (!std::exchange(_initialGlobal, std::nullopt))
        return;
    if (_rb)
        _rb->SetInterpolated(false);
    GetObject().SetLocalPose(_initialLocal);
    Rewind();
}

float Mover::Swing(float speed) const {
    // For a pendulum from -45 to 45, a sine of 0 gives the share 0.5 and 0 degrees.
    return Along((float(SyncedTime::TimeSin(speed)) + 1) / 2);
}

void Sign::OnFirstFrame() {
    Mover::OnFirstFrame();
    if (!_rb)
        SetEnabled(false);
}

float Windmill::Advance(float speed) {
    // The remainder is taken in double, before a long running time could cost the float its
    // precision.
    return float(std::fmod(SyncedTime::TimeNow() * speed, 360.0));
}

void Trap::Activate() {
    if (Approximately(_state, 0))
        _targetState = 1;
}

float Trap::Advance(float speed) {
    if (_targetState == 1 && Approximately(_state, _targetState))
        _targetState = 0;
    // The state is a share of the travel, so at speed 3 each way takes a third of a second.
    _state = MoveTowards(_state, _targetState, speed * Time::Step());
    return Along(_state);
}

void TriggerActivator::OnTriggerEntered(Collider& other) {
    if (!other.Body() || other.Body()->IsKinematic())
        return;
    if (delay != 0)
        Start(RaiseLater());
    else
        OnEnter.Raise();
}

Routine TriggerActivator::RaiseLater() {
    co_await Wait::Seconds(delay);
    OnEnter.Raise();
}

} // namespace MapElements
