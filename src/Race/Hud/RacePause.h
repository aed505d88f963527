// While the pause panel is open, a race that nobody else drives in stands still: physics, the race
// clock and all that waits on game time. The interface and the music go on in real time. Online
// the others drive on, and so does the race. A message box over such a race holds it too, so that
// a message never costs a lap time.
#pragma once

#include "Engine/Scene/Component.h"

// On the pause panel, and on the message box.
class RacePause final : public Component {
public:
    enum class Over {
        Anything, // the pause panel, which only races have
        ARace,    // the message box, which is over menus too
    };

    explicit RacePause(Over over = Over::Anything) : _over(over) {}

    // Offline, or outside any room.
    static bool IsAlone();

    bool IsFreezing() const { return _holding; }

private:
    void OnEnabled() override { Hold(Wanted()); }
    void OnFrame() override { Hold(Wanted()); }
    void OnDisabled() override { Hold(false); }

    bool Wanted() const;
    void Hold(bool hold);

    // Of all that hold the race: the first saves the pace of time, the last puts it back.
    static inline int _holds = 0;
    static inline float _scaleBefore = 1;

    Over _over;
    bool _holding = false;
};
