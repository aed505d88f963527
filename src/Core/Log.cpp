/*
 * Sends each message to a colour logger on standard error and then to an optional listener. Both
 * live in one shared State, created on first use, whose mutex keeps messages from different
 * threads in order.
 */
#include "Core/Log.h"

#define SPDLOG_COMPILED_LIB
#define SPDLOG_FMT_EXTERNAL
#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <mutex>

namespace Log {
namespace {

struct State {
    State() { logger.set_pattern("%H:%M:%S.%e %^%-7l%$ %v"); }

    spdlog::logger logger{"", std::make_shared<spdlog::sinks::stderr_color_sink_mt>()};
    // Recursive, because a listener may itself log: that calls Write again on the thread that
    // already holds the lock.
    std::recursive_mutex mutex;
    std::function<void(Level, std::string_view)> listener;
};

// Never destroyed: other statics log from their destructors.
State& Shared() {
    static State& state = *new State;
    return state;
}

spdlog::level::level_enum Translate(Level level) {
    // The order must match the enumerators of Level, which serve as indices.
    constexpr std::array LEVELS{spdlog::level::info, spdlog::level::warn, spdlog::level::err};
    return LEVELS[size_t(level)];
}

} // namespace

void Write(Level level, std::string_view line) {
    State& state = Shared();
    const std::lock_guard lock(state.mutex);
    state.logger.log(Translate(level), line);
    if (state.listener)
        state.listener(level, line);
}

void SetPrintedLevel(Level level) {
    Shared().logger.set_level(Translate(level));
}

void SetListener(std::function<void(Level, std::string_view)> listener) {
    // Waits for a listener running on another thread to return before replacing it.
    const std::lock_guard lock(Shared().mutex);
    Shared().listener = std::move(listener);
}

void Exception(std::string_view where, const std::exception& exception) {
    Error("Exception in {}: {}", where, exception.what());
}

} // namespace Log
