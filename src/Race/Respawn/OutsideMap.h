// The play area, and the rule that brings back a car which has left it.
#pragma once

#include "Core/Bounds.h"
#include "Engine/Scene/Service.h"

namespace Checkpoints {

class OutsideMapManager : public SceneService<OutsideMapManager> {
public:
    // After every build of the course. Until the first, no car is ever outside.
    void UpdateBounds();
    bool Initialized() const { return _initialized; }

    // The box around the course and the origin. The play area is this, and the sky above it.
    const Bounds& ExactBounds() const { return _exactBounds; }
    bool IsTooFarOut(Vec3 position) const;

private:
    Bounds _bounds;
    Bounds _exactBounds;
    bool _initialized = false;
};

// On each car. Acts only on the local player's.
class OutsideMap : public Component {
private:
    void OnEnabled() override;
    void OnFrame() override;

    double _lastUpdateTime = 0;
};

} // namespace Checkpoints
