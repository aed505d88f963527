// Collects what is logged while it exists.
#pragma once

#include "Core/Log.h"

#include <algorithm>
#include <string>
#include <vector>

class LogCapture {
public:
    // The listener holds this object's address, which is why it must not be copied.
    LogCapture() {
        Log::SetListener([this](Log::Level level, std::string_view line) {
            _lines.emplace_back(line);
            // The comparison adds 1 for an error and 0 otherwise.
            _errors += level == Log::Level::Error;
        });
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    // Clears the listener and does not put back an earlier one, so captures should not overlap.
    ~LogCapture() { Log::SetListener({}); }

    // The number of lines that contain `text`.
    int Count(std::string_view text) const {
        return int(std::count_if(_lines.begin(), _lines.end(), [text](const std::string& line) {
            return line.find(text) != std::string::npos;
        }));
    }
    int Errors() const { return _errors; }

private:
    std::vector<std::string> _lines;
    int _errors = 0;
};
