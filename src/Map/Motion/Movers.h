// The moving parts of a course. Each moves its own object, through its kinematic Rigidbody if it
// has one, and stands in its first pose while the map is being edited.
#pragma once

#include "Core/Event.h"
#include "Engine/Physics/Contacts.h"
#include "Engine/Scene/Object.h"

#include <array>

namespace MapElements {

// In degrees about the axis, or in metres along it. The axis is in the object's own frame.
struct Travel {
    Vec3 axis;
    float min = 0;
    float max = 0;
};

class Mover : public Component {
public:
    // 0 is off, 4 the fastest.
    int32_t speedIndex = 2;

protected:
    enum class Motion { Turn, Slide };
    using Speeds = std::array<float, 5>;

    Mover(Motion motion, const Travel& travel, const Speeds& speeds)
        : _motion(motion), _travel(travel), _speeds(speeds) {}

    void OnFirstFrame() override;
    void OnPhysicsStep() override { Step(); }
    void Step();

    // Degrees or metres from the first pose, for this step.
    virtual float Advance(float speed) = 0;
    virtual void Rewind() {}
    float Along(float share) const { return Lerp(_travel.min, _travel.max, share); }
    // To and fro, by the room's clock.
    float Swing(float speed) const;

    Ref<Rigidbody> _rb;

private:
    void Rest();

    Motion _motion;
    Travel _travel;
    Speeds _speeds;
    Pose _initialLocal;
    // Taken anew after every spell of editing.
    std::optional<Pose> _initialGlobal;
};

class Pendulum : public Mover {
public:
    explicit Pendulum(const Travel& travel = {Axis::FORWARD, -45, 45})
        : Mover(Motion::Turn, travel, {0, 0.5f, 1, 3, 5}) {}

private:
    float Advance(float speed) override { return Swing(speed); }
};

// Slides to and fro. Without a Rigidbody it switches itself off.
class Sign : public Mover {
public:
    explicit Sign(const Travel& travel = {Axis::RIGHT, -2.1f, 2.1f})
        : Mover(Motion::Slide, travel, {0, 0.25f, 0.5f, 0.75f, 1}) {}

private:
    void OnFirstFrame() override;
    void OnPhysicsStep() override {}
    void OnFrame() override { Step(); }
    float Advance(float speed) override { return Swing(speed); }
};

class Windmill : public Mover {
public:
    explicit Windmill(Vec3 axis = Axis::FORWARD)
        : Mover(Motion::Turn, {axis}, {0, 30, 70, 105, 150}) {}

private:
    float Advance(float speed) override;
};

// Runs once to the far end and back. Other players do not see it.
class Trap : public Mover {
public:
    // Ignored during a run.
    void Activate();

protected:
    Trap(Motion motion, const Travel& travel) : Mover(motion, travel, {0, 0.5f, 1, 3, 8}) {
        speedIndex = 3;
    }

private:
    float Advance(float speed) override;
    void Rewind() override { _state = _targetState = 0; }

    float _state = 0;
    float _targetState = 0;
};

struct TrapMove : Trap {
    explicit TrapMove(const Travel& travel = {Axis::RIGHT, -2.1f, 2.1f})
        : Trap(Motion::Slide, travel) {}
};

struct TrapRotate : Trap {
    explicit TrapRotate(const Travel& travel = {Axis::FORWARD, 0, 45})
        : Trap(Motion::Turn, travel) {}
};

// Reports each dynamic body that enters the trigger on its object.
class TriggerActivator : public Component, public TriggerListener {
public:
    float delay = 0; // seconds
    Event<> OnEnter;

private:
    void OnTriggerEntered(Collider& other) override;
    Routine RaiseLater();
};

} // namespace MapElements
