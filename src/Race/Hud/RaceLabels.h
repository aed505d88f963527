// The figures of the race HUD. Each keeps the label on its own object up to date.
#pragma once

#include "App/LiveLabel.h"

namespace Checkpoints {

// "taken/total", with the start line counted as taken.
class CheckpointText : public LiveLabel {
    std::string CurrentText() const override;
};

} // namespace Checkpoints

namespace RacePlace {

// The local player's place, or a dash before the first ranking.
class PlaceText : public LiveLabel {
public:
    static constexpr const char* UNRANKED = "\u2013";

private:
    std::string CurrentText() const override;
};

} // namespace RacePlace

namespace RaceTimer {

class Timer : public LiveLabel {
    std::string CurrentText() const override;
};

} // namespace RaceTimer
