// A piece of behaviour on an Object. Override the callbacks you need, privately if you like; a
// component costs nothing for the ones it leaves alone.
#pragma once

#include "Core/Ref.h"
#include "Engine/Scene/Routine.h"

#include <bitset>

class Object;

class Component : public Tracked {
public:
    virtual ~Component() = default;

    // Not yet available in the constructor.
    Object& GetObject() const { return *_object; }

    // The component's own switch.
    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Between OnEnabled and OnDisabled.
    bool IsLive() const { return _live; }

    // Removes this component alone, at the end of the frame.
    void Remove();

    // Runs the routine up to its first wait. It stops when the object is deactivated or destroyed,
    // and does not start on an inactive one.
    RoutineId Start(Routine routine);
    // Stops the routine that `slot` names, if it still runs, and starts this one in its place.
    void Restart(RoutineId& slot, Routine routine);
    void Stop(RoutineId routine);
    void StopRoutines();
    bool IsRunning(RoutineId routine) const;

    // Once, when the object is first whole and active, even if this component is disabled. Every
    // component of a template is created before any of them is enabled.
    virtual void OnCreate() {}
    virtual void OnEnabled() {}
    // Once, before the first step or frame, in the order the components were added.
    virtual void OnFirstFrame() {}
    virtual void OnPhysicsStep() {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    virtual void OnDisabled() {}
    // Only after OnCreate. Everything else that dies in this frame can still be reached.
    virtual void OnDestroy() {}
    // At once, while live, whenever the world transform, the layer or the place among siblings
    // changes. For taking note only: it must not change the scene.
    virtual void OnMoved() {}
    // False where what OnMoved does lasts until the object's world pose is next read, so that one
    // report covers every move before that read and the others may be left out.
    virtual bool HearsEveryMove() const { return true; }

private:
    friend class Object;
    friend class World;

    enum Callback { PHYSICS_STEP, FRAME, LATE_FRAME, FIRST_FRAME, MOVED, CALLBACK_COUNT };
    using Callbacks = std::bitset<CALLBACK_COUNT>;

    // An override that is not public fails these tests too, and so counts as one.
    template <class T>
    static Callbacks OverriddenBy() {
        using Inherited = void (Component::*)();
        // clang-format off
        return Callbacks()
            .set(PHYSICS_STEP, !requires { { &T::OnPhysicsStep } -> std::same_as<Inherited>; })
            .set(FRAME,        !requires { { &T::OnFrame       } -> std::same_as<Inherited>; })
            .set(LATE_FRAME,   !requires { { &T::OnLateFrame   } -> std::same_as<Inherited>; })
            .set(FIRST_FRAME,  !requires { { &T::OnFirstFrame  } -> std::same_as<Inherited>; })
            .set(MOVED,        !requires { { &T::OnMoved       } -> std::same_as<Inherited>; });
        // clang-format on
    }

    void Call(void (Component::*callback)());
    void CreateIfDue();
    void UpdateLiveness();

    Object* _object = nullptr;
    uint64_t _serial = 0; // order of creation
    Callbacks _wanted;    // FIRST_FRAME is cleared once it has run
    Callbacks _listed;    // the World's lists that hold this component
    bool _enabled = true;
    bool _held = false; // part of an Assembly that is still open
    bool _created = false;
    bool _live = false;
    bool _doomed = false;
    bool _ended = false; // past OnDestroy
    bool _hasRoutines = false;
};
