// The machine's own clocks. Game code reads `Time` instead, which the frame loop drives.
#pragma once

#include <chrono>
#include <optional>

namespace Clock {

using CalendarTime = std::chrono::system_clock::time_point;

// Seconds since the program started. Never goes back.
double Monotonic();

// The date and time, in UTC.
CalendarTime Calendar();
// Holds the calendar at one moment, or with nothing lets it follow the machine again.
void SetCalendar(std::optional<CalendarTime> time);

} // namespace Clock
