// While the pause panel is open, a race that nobody else drives in stands still: physics, the race
// clock and all that waits on game time. The interface and the music go on in real time. Online
// the others drive on, and so does the race.
#pragma once

#include "Engine/Scene/Component.h"

#include <optional>

// On the pause panel.
class RacePause final : public Component {
public:
    // Offline, or outside any room.
    static bool IsAlone();

    bool IsFreezing() const { return _scaleBefore.has_value(); }

private:
    void OnEnabled() override;
    void OnDisabled() override;

    std::optional<float> _scaleBefore;
};
