// The room's clock, carried smoothly between its ticks. All players' movers follow it, and so agree
// without a message. One in the scene keeps it anchored.
#pragma once

#include "Engine/Scene/Component.h"

namespace MapElements {

class SyncedTime : public Component {
public:
    static double TimeNow();
    static double TimeSin(double xMult);
    static void UpdateTime();

private:
    void OnFirstFrame() override { UpdateTime(); }
    void OnPhysicsStep() override { UpdateTime(); }
    void OnFrame() override { UpdateTime(); }

    // The room's time and the game's, at the last anchoring.
    static inline double lastTime = 0;
    static inline double lastUpdatedTime = 0;
};

} // namespace MapElements
