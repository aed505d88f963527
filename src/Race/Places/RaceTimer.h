// The race's stopwatch and its count of respawns.
#pragma once

#include "Engine/Scene/Service.h"

namespace RaceTimer {

// "01:15.500". The minutes go on past 59.
std::string FormatRaceTime(float seconds);

class RaceTimerManager : public SceneService<RaceTimerManager> {
public:
    // The last time worked out. It outlives the scene.
    static inline float CurrentTime = 0;

    void StartTimer();
    // Online it publishes the finish, or, back at a finish that it had published before a restart,
    // stops at the time that it finished in.
    void StopTimer();

    // The finish of this player's current online race, when the room has it: a game that comes
    // back to it was killed after it finished.
    static std::optional<double> PublishedFinish();
    // This player's current online race in a word, the same after a restart. Empty offline.
    static std::string RaceName();

    // The same for every call within a frame.
    float GetTime();
    std::string GetTimeFormated() { return FormatRaceTime(GetTime()); }

private:
    double _startTime = 0;
    int64_t _lastFrameUpdated = -1;
    bool _isRunning = false;
};

class ResetsCounter : public SceneService<ResetsCounter> {
public:
    int Count() const { return _count; }
    void AddCount();

private:
    void OnFirstFrame() override;

    int _count = 0;
};

} // namespace RaceTimer
