// Where a piece of road may be carried on. The editor joins a new element to one of these ends.
#pragma once

#include "Engine/Scene/Object.h"

namespace MapConstructor {

class RoadEnds : public Component {
public:
    // A piece of road begins at its own origin, facing along +z. One that only ends, such as the
    // start platform, does not.
    enum class Beginning { AtOrigin, None };

    // `exits` face the way that the road is driven, in the object's own space.
    explicit RoadEnds(std::vector<Pose> exits, Beginning beginning = Beginning::AtOrigin)
        : _exits(std::move(exits)), _beginning(beginning) {}

    const std::vector<Pose>& Exits() const { return _exits; }
    bool BeginsAtOrigin() const { return _beginning == Beginning::AtOrigin; }

private:
    std::vector<Pose> _exits;
    Beginning _beginning;
};

} // namespace MapConstructor
