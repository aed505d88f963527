// Reads the interface as a player sees it, for tools and tests that play through real input.
#pragma once

#include "Core/Math.h"

#include <string>
#include <vector>

namespace Ui {

// As plain text, back to front. Leaves out what is hidden, faded away or scrolled out of view.
std::vector<std::string> VisibleLabels();

struct Target {
    // From worst to best.
    enum class State {
        Missing,
        Covered,
        Disabled,
        OutOfView, // turn the wheel by `notches` at `point`, and ask again
        Ready,     // press at `point`
    };

    State state = State::Missing;
    Vec2 point;
    float notches = 0;
};

// The widget with this object name, or with a label that reads like this in any letter case.
// Of several, the one in the best state, and of those the front one.
Target FindTarget(std::string_view labelOrName);

} // namespace Ui
