// Lines that one client can cause again and again, as many as it likes: so many are written in a
// while, and the next one written says how many were left out.
#pragma once

#include <fmt/format.h>

#include <optional>
#include <string>
#include <utility>

namespace Net {

class LogBudget {
public:
    LogBudget(int lines, double seconds) : _lines(lines), _seconds(seconds) {}

    // Empty when no line may be written now; otherwise how many were left out before it.
    std::optional<size_t> Take(double now) {
        if (now >= _windowEnd) {
            _windowEnd = now + _seconds;
            _written = 0;
        }
        if (_written == _lines) {
            ++_leftOut;
            return std::nullopt;
        }
        ++_written;
        return std::exchange(_leftOut, 0);
    }

    // Whether it would be as new by now, but for the lines left out since the last one written.
    bool IsIdle(double now) const { return now >= _windowEnd; }
    size_t LeftOutCount() const { return _leftOut; }

    static std::string LeftOut(size_t count) {
        return count == 0 ? "" : fmt::format(" ({} more like it left out)", count);
    }

private:
    int _lines;
    double _seconds;
    double _windowEnd = 0;
    int _written = 0;
    size_t _leftOut = 0;
};

} // namespace Net
