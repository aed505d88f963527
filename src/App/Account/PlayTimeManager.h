// Counts the time for which the game has had the player's attention, for the account whose progress
// the preferences hold. Of two copies of a saved game that both moved on, the one played for longer
// holds.
#pragma once

#include "Engine/Scene/Service.h"

#include <chrono>

class PlayTimeManager : public PersistentService<PlayTimeManager> {
public:
    using Minutes = std::chrono::duration<double, std::ratio<60>>;

    // As last stored.
    static Minutes GetPlayTime();
    static void SetPlayTime(Minutes time);

    // Adds the time since the last call to the stored total.
    void Save();

private:
    void OnInstalled() override;
    void OnDestroy() override;

    Routine SaveNowAndThen();
    void OnFocusChanged(bool focused);

    std::optional<double> _lastSavedTime; // nothing while in the background
};
