/*
 * Turns a component's flags into callbacks. CreateIfDue runs OnCreate once, and UpdateLiveness
 * then compares what should be live with what is and reports a change. Both go through Call, which
 * logs a std::exception so that it does not reach the code that woke the component.
 */
#include "Engine/Scene/Component.h"

#include "Core/Log.h"
#include "Core/TypeName.h"
#include "Engine/Scene/Object.h"
#include "Engine/Scene/Routines.h"
#include "Engine/Scene/World.h"

void Component::SetEnabled(bool enabled) {
    _enabled = enabled;
    UpdateLiveness();
}

void Component::Remove() {
    if (!std::exchange(_doomed, true))
        World::Doom(*this);
}

RoutineId Component::Start(Routine routine) {
    if (_ended || !_object->IsActive())
        return {};
    // Set before the start, since the routine runs up to its first wait in there and may itself
    // call StopRoutines.
    _hasRoutines = true;
    return Routines::Start(*this, std::move(routine));
}

void Component::Restart(RoutineId& slot, Routine routine) {
    Stop(slot);
    slot = Start(std::move(routine));
}

void Component::Stop(RoutineId routine) {
    Routines::Stop(routine);
}

void Component::StopRoutines() {
    if (std::exchange(_hasRoutines, false))
        Routines::StopAll(*this);
}

bool Component::IsRunning(RoutineId routine) const {
    return Routines::IsRunning(routine);
}

void Component::Call(void (Component::*callback)()) {
    try {
        (this->*callback)();
    } catch (const std::exception& exception) {
        Log::Exception(fmt::format("{} on '{}'", TypeName(typeid(*this)), _object->Name()),
                       exception);
    }
}

void Component::CreateIfDue() {
    if (_created || _held || _doomed || !_object->IsActive())
        return;
    // Set before the call, so that nothing OnCreate does can bring about a second creation.
    _created = true;
    Call(&Component::OnCreate);
}

void Component::UpdateLiveness() {
    const bool live = _created && !_ended && _enabled && _object->IsActive();
    // A duplicate that destroyed itself in OnCreate never gets to subscribe to anything.
    if (live == _live || (live && _doomed))
        return;
    // Recorded before the callback: a component that disables itself in OnEnabled is then seen to
    // change again and gets its OnDisabled.
    _live = live;
    if (live)
        World::Enlist(*this);
    Call(live ? &Component::OnEnabled : &Component::OnDisabled);
}
