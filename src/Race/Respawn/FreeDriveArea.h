// Stands in for a course where there is none: it sets the play area, and has a car respawn at the
// nearest of some safe places, still heading roughly its own way.
#pragma once

#include "Engine/Scene/Object.h"

namespace Checkpoints {

// Its object is the CheckpointManager's reserve point.
class FreeDriveArea : public Component {
public:
    explicit FreeDriveArea(std::vector<Vec3> safePlaces) : _safePlaces(std::move(safePlaces)) {}

private:
    void OnFirstFrame() override;
    void MoveNearCar();

    std::vector<Vec3> _safePlaces;
};

} // namespace Checkpoints
