/*
 * Starts coroutines, resumes them when their waits are over and destroys them once stopped.
 * Starting one runs it at once; when it reaches a Wait, await_suspend notes in the entry behind
 * `executing` which handle to resume and which Wait to test. Resume tests the waits of one phase
 * and runs each routine that is due up to its next wait. Stopping only sets a flag, and the entry
 * keeps its place until DropStopped destroys it.
 */
#include "Engine/Scene/Routines.h"

#include "Core/Log.h"
#include "Engine/Scene/Time.h"

namespace {

// Seconds of slack, so that fifty frames of 0.02 s count as one second.
constexpr double TIME_SLACK = 1e-6;

struct Running {
    RoutineId id;
    const Component* owner;
    Routine routine;
    std::coroutine_handle<> waiting; // the innermost of the routines awaiting each other
    const Wait* wait = nullptr;      // in that routine's frame; null while it executes
    bool stopped = false;
};

std::vector<std::unique_ptr<Running>> routines;
Running* executing = nullptr;
uint64_t lastId = 0;

Running* Find(RoutineId id) {
    for (const auto& running : routines)
        if (running->id == id && !running->stopped)
            return running.get();
    return nullptr;
}

void Execute(Running& running) {
    // Saved and put back because a routine may start another, which runs inside this call.
    Running* const outer = std::exchange(executing, &running);
    // Resuming ends the co_await and with it the life of the Wait, so the pointer is cleared
    // first.
    running.wait = nullptr;
    running.waiting.resume();
    executing = outer;
    if (running.routine.await_ready()) {
        running.stopped = true;
        // Rethrows, inside the guard, an exception that ended the routine.
        Log::Guard("a routine", [&] { running.routine.await_resume(); });
    }
}

} // namespace

Wait Wait::NextFrame() {
    Wait wait(Phase::Frame);
    wait._frame = Time::Frame() + 1;
    return wait;
}

Wait Wait::Seconds(double seconds) {
    // NextFrame's limit still holds for zero or negative seconds, so Seconds(0) waits one frame.
    Wait wait = NextFrame();
    wait._gameTime = Time::Now() + seconds - TIME_SLACK;
    return wait;
}

Wait Wait::RealSeconds(double seconds) {
    Wait wait = NextFrame();
    wait._realTime = Time::RealNow() + seconds - TIME_SLACK;
    return wait;
}

Wait Wait::EndOfFrame() {
    return Wait(Phase::EndOfFrame);
}
Wait Wait::PhysicsStep() {
    return Wait(Phase::PhysicsStep);
}

Wait Wait::Until(std::function<bool()> condition) {
    Wait wait = NextFrame();
    wait._condition = std::move(condition);
    return wait;
}

void Wait::await_suspend(std::coroutine_handle<> waiting) {
    executing->waiting = waiting;
    executing->wait = this;
}

bool Wait::IsOver() const {
    return Time::Frame() >= _frame && Time::Now() >= _gameTime && Time::RealNow() >= _realTime &&
           (!_condition || _condition());
}

RoutineId Routines::Start(Component& owner, Routine routine) {
    const RoutineId id{++lastId};
    // Read before the move below empties the handle in `routine`.
    const std::coroutine_handle<> start = routine._handle;
    routines.push_back(std::make_unique<Running>(Running{id, &owner, std::move(routine), start}));
    Execute(*routines.back());
    return id;
}

bool Routines::IsRunning(RoutineId id) {
    return Find(id) != nullptr;
}

void Routines::Stop(RoutineId id) {
    if (Running* running = Find(id))
        running->stopped = true;
}

void Routines::StopAll(const Component& owner) {
    for (const auto& running : routines)
        running->stopped |= running->owner == &owner;
}

void Routines::Resume(Wait::Phase phase) {
    // By index, and only those there at the outset: a routine may start others.
    for (size_t i = 0, count = routines.size(); i < count; ++i) {
        Running& running = *routines[i];
        if (running.stopped || !running.wait || running.wait->_phase != phase)
            continue;
        bool isOver = false;
        if (!Log::Guard("a routine's condition", [&] { isOver = running.wait->IsOver(); }))
            running.stopped = true;
        // The condition may itself have stopped this routine, so the flag is read again.
        if (isOver && !running.stopped)
            Execute(running);
    }
}

void Routines::DropStopped() {
    // Moved out first: unwinding runs destructors, which may start or stop routines.
    std::vector<std::unique_ptr<Running>> stopped;
    for (auto& running : routines)
        if (running->stopped)
            stopped.push_back(std::move(running));
    // The moves left null entries, which Find would dereference, so they go before `stopped` is
    // destroyed on return.
    std::erase(routines, nullptr);
}
