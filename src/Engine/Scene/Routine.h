// Work that spans frames, written as a coroutine:
//
//     Routine Ghost::Flicker(float seconds) {
//         Show(false);
//         co_await Wait::Seconds(seconds);
//         Show(true);
//     }
//
// A component starts one with `Start(Flicker(5))`. A routine may also await another routine or a
// Task<T>, which then runs as part of it. Routines take their arguments by value and are never
// capturing lambdas: both would be gone by the second frame.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <utility>

// Names a started routine. The default names none.
enum class RoutineId : uint64_t {};

template <class T>
struct TaskResult {
    void return_value(T result) { value = std::move(result); }
    T Take() { return std::move(*value); }

    std::optional<T> value;
};

template <>
struct TaskResult<void> {
    void return_void() {}
    void Take() {}
};

// A routine with a result. Does nothing until it is started or awaited.
template <class T>
class [[nodiscard]] Task {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct ResumeCaller : std::suspend_always {
        std::coroutine_handle<> await_suspend(Handle finished) noexcept {
            return finished.promise().caller;
        }
    };

    struct promise_type : TaskResult<T> {
        Task get_return_object() { return Task(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() { return {}; }
        ResumeCaller final_suspend() noexcept { return {}; }
        void unhandled_exception() { exception = std::current_exception(); }

        std::coroutine_handle<> caller = std::noop_coroutine();
        std::exception_ptr exception;
    };

    Task(Task&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    ~Task() {
        if (_handle)
            _handle.destroy();
    }

    bool await_ready() const { return _handle.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> caller) {
        _handle.promise().caller = caller;
        return _handle;
    }
    T await_resume() {
        if (_handle.promise().exception)
            std::rethrow_exception(_handle.promise().exception);
        return _handle.promise().Take();
    }

private:
    friend class Routines;

    explicit Task(Handle handle) : _handle(handle) {}

    Handle _handle;
};

using Routine = Task<void>;

// What a routine can wait for. Every wait but a condition that already holds lasts at least until
// the next time its point in the frame comes round.
class [[nodiscard]] Wait {
public:
    static Wait NextFrame();
    static Wait Seconds(double seconds);
    static Wait RealSeconds(double seconds);
    // After this frame has been drawn.
    static Wait EndOfFrame();
    // After the next physics step.
    static Wait PhysicsStep();
    // Tested at once and then every frame. Capture by reference: a routine's locals outlive its
    // waits, and GCC 12 destroys by-value captures twice inside a co_await.
    static Wait Until(std::function<bool()> condition);

    bool await_ready() const { return _condition && _condition(); }
    void await_suspend(std::coroutine_handle<> waiting);
    void await_resume() const {}

private:
    friend class Routines;

    enum class Phase { Frame, EndOfFrame, PhysicsStep };

    explicit Wait(Phase phase) : _phase(phase) {}
    bool IsOver() const;

    Phase _phase;
    int64_t _frame = 0;
    double _gameTime = 0;
    double _realTime = 0;
    std::function<bool()> _condition;
};
