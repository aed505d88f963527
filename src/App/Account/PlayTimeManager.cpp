/*
 * Adds up focused time as a running total in the preferences, so the total always belongs to
 * whichever progress they hold. A routine saves at intervals, and a focus change or the end of the
 * service saves the remainder.
 */
#include "App/Account/PlayTimeManager.h"

#include "App/ProjectKeys.h"
#include "Core/Text.h"
#include "Engine/Scene/Time.h"
#include "Platform/Prefs.h"
#include "Platform/Window.h"

namespace {

constexpr double SAVE_INTERVAL = 62;
// Far beyond a lifetime, and still a number of milliseconds that fits an integer.
constexpr double MAX_MINUTES = 1e9;

} // namespace

PlayTimeManager::Minutes PlayTimeManager::GetPlayTime() {
    const double stored = Text::ParseDouble(Prefs::GetString(ProjectKeys::PLAY_TIME)).value_or(0);
    return Minutes(std::clamp(stored, 0.0, MAX_MINUTES));
}

void PlayTimeManager::SetPlayTime(Minutes time) {
    Prefs::SetString(ProjectKeys::PLAY_TIME, fmt::format("{}", time.count()));
}

void PlayTimeManager::OnInstalled() {
    _lastSavedTime = Time::RealNow();
    Window::OnFocusChanged.Subscribe(*this, &PlayTimeManager::OnFocusChanged);
    Start(SaveNowAndThen());
}

void PlayTimeManager::OnDestroy() {
    Save();
}

// By the frame clock, which nobody can set back.
void PlayTimeManager::Save() {
    if (!_lastSavedTime)
        return;
    const double now = Time::RealNow();
    // The total is read back from the preferences each time, so a restored save is built on rather
    // than overwritten. A gap of 62 seconds adds about 1.033 minutes, as duration converts the
    // units.
    SetPlayTime(GetPlayTime() +
                std::chrono::duration<double>(now - std::exchange(*_lastSavedTime, now)));
    Prefs::Flush();
}

Routine PlayTimeManager::SaveNowAndThen() {
    while (true) {
        co_await Wait::RealSeconds(SAVE_INTERVAL);
        Save();
    }
}

void PlayTimeManager::OnFocusChanged(bool focused) {
    // Saving first counts the time up to the loss of focus. On return the mark is still empty, so
    // this call adds nothing and the time away is left out.
    Save();
    _lastSavedTime = focused ? std::optional(Time::RealNow()) : std::nullopt;
}
