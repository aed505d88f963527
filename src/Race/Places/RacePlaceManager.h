// Every client publishes its own progress; the master ranks the room from that twice a second and
// publishes each player's place.
#pragma once

#include "Engine/Scene/Component.h"

#include <limits>
#include <map>
#include <vector>

namespace RacePlace {

struct PlayerStruct {
    static constexpr int32_t STILL_RACING = std::numeric_limits<int32_t>::max();

    int player = 0; // an actor number
    int32_t checkpoint = 0;
    float distance = 0; // squared, to the next checkpoint
    int32_t place = STILL_RACING;
};

// Those who have finished keep their order, ahead of everyone else. The rest go by checkpoints
// taken and then by nearness to the next; ties stay as they were.
void Rank(std::vector<PlayerStruct>& players);

class RacePlaceManager : public Component {
public:
    static constexpr double UPDATE_INTERVAL = 0.5;

    static void SetProps();

private:
    void OnFirstFrame() override { Start(PlaceLoop()); }

    Routine PlaceLoop();
    Routine RankRoom();

    // Those still in the room, in the order they joined, with those whose link has dropped: their
    // place is kept for them while the room keeps them.
    std::vector<int> Racers();

    // By actor number. Whoever has finished holds that place after leaving, too.
    std::map<int, PlayerStruct> _finished;
    std::vector<int> _racers;
};

} // namespace RacePlace
