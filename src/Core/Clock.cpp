/*
 * Counts seconds on the steady clock from the moment START is initialised, and reads the system
 * clock unless a held time replaces it.
 */
#include "Core/Clock.h"

namespace Clock {
namespace {

const auto START = std::chrono::steady_clock::now();
std::optional<CalendarTime> heldCalendar;

} // namespace

double Monotonic() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - START).count();
}

CalendarTime Calendar() {
    return heldCalendar.value_or(std::chrono::system_clock::now());
}
void SetCalendar(std::optional<CalendarTime> time) {
    heldCalendar = time;
}

} // namespace Clock
