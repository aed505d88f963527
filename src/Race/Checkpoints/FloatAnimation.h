// Lets a marker drift and wobble about the place where it began.
#pragma once

#include "Engine/Scene/Object.h"

namespace Checkpoints {

class FloatAnimation : public Component {
public:
    struct Setup {
        // Something else sets the pose every frame, and the drift goes on top of that.
        bool useAnimator = false;
        bool useLocal = true;
        float positionMagnitude = 0.1f;
        float positionFreq = 1;
        float rotationMagnitude = 15;
        float rotationFreq = 1;
    };

    explicit FloatAnimation(const Setup& setup) : _setup(setup) {}

private:
    void OnFirstFrame() override;
    void OnLateFrame() override;

    void TakeCurrentPose();

    Setup _setup;
    float _randomStart = 0;
    Vec3 _initialPos;
    Vec3 _initialRot;
};

} // namespace Checkpoints
