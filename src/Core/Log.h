// The log: one line per message on standard error. Safe to call from any thread.
#pragma once

#include <fmt/format.h>

#include <exception>
#include <functional>
#include <string_view>

namespace Log {

enum class Level { Info, Warning, Error };

void Write(Level level, std::string_view line);

// Lines below this level are not printed. The listener still hears them.
void SetPrintedLevel(Level level);
void SetListener(std::function<void(Level, std::string_view)> listener);

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Info, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Warning, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Error, fmt::format(format, std::forward<Args>(args)...));
}

void Exception(std::string_view where, const std::exception& exception);

// Runs `action` and logs what it throws, so that one faulty callback does not end the frame.
template <class Action>
bool Guard(std::string_view where, Action&& action) {
    try {
        action();
        return true;
    } catch (const std::exception& exception) {
        Exception(where, exception);
        return false;
    }
}

} // namespace Log
