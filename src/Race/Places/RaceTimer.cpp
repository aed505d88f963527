#include "Race/Places/RaceTimer.h"

#include "Engine/Scene/Time.h"
#include "Race/Respawn/Respawner.h"

namespace RaceTimer {

std::string FormatRaceTime(float seconds) {
    const long long milliseconds = std::llround(double(seconds) * 1000);
    return fmt::format("{:02}:{:02}.{:03}", milliseconds / 60'000, milliseconds / 1000 % 60,
                       milliseconds % 1000);
}

void RaceTimerManager::StartTimer() {
    _startTime = Time::Now();
    _isRunning = true;
}

void RaceTimerManager::StopTimer() {
    GetTime();
    _isRunning = false;
}

float RaceTimerManager::GetTime() {
    if (_isRunning && std::exchange(_lastFrameUpdated, Time::Frame()) != Time::Frame())
        CurrentTime = float(std::max(Time::Now() - _startTime, 0.0));
    return CurrentTime;
}

void ResetsCounter::OnFirstFrame() {
    Checkpoints::Respawner::Instance->OnRespawn.Subscribe(*this, &ResetsCounter::AddCount);
}

} // namespace RaceTimer
