// Counts the time that the player really spends driving, which is what a custom map pays for.
#pragma once

#include "Engine/Scene/Service.h"

struct DriveInputs;

class MoneyCounter : public SceneService<MoneyCounter> {
public:
    static constexpr float ALLOWED_AFK_TIME = 3;          // standing, or touching nothing
    static constexpr float ALLOWED_AFK_TIME_BUTTONS = 10; // holding the same inputs

    static float TimeSpent() { return Instance ? float(Instance->_timeSpent) : 0; }
    static void ResetTimer();

    void Count(const DriveInputs& inputs, Vec3 velocity, float seconds);

private:
    void OnPhysicsStep() override;

    bool Afk(const DriveInputs& inputs, Vec3 velocity, float seconds);
    bool AfkButtons(const DriveInputs& inputs, float seconds);

    double _timeSpent = 0;
    // Both begin past their limits, so that nothing counts until the player sets off.
    float _afkTime = 10;
    float _afkTimeButtons = 20;
    float _wasInputsSum = 0;
};
