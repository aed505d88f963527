// The motion of the scene loader's curtain. Whatever draws the curtain reads the two values.
#pragma once

#include "Engine/Scene/Component.h"

class AnimationController final : public Component {
public:
    static constexpr float OPEN = 1.06f; // a little past the screen, so that no edge shows

    // The curtain's edge. It sweeps from OPEN to 0 to close, and on to -OPEN to open again.
    float transition = OPEN;
    float alpha = 1;

    // Activates the object. Each tells the loader when it is over.
    void Close();
    void Open();

private:
    Routine Sweep(float from, float to, float seconds);
    Routine Closing();
    Routine Opening();
};
