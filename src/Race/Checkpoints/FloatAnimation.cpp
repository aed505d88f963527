/*
 * Moves an object every late frame by smooth noise around a base pose.
 */
#include "Race/Checkpoints/FloatAnimation.h"

#include "Core/Random.h"
#include "Engine/Scene/Time.h"

namespace Checkpoints {

void FloatAnimation::OnFirstFrame() {
    // Gives each marker its own stretch of noise, so that those with equal settings do not move in
    // step.
    _randomStart = Random::Range(-1000.0f, 1000.0f);
    TakeCurrentPose();
}

void FloatAnimation::TakeCurrentPose() {
    const Pose pose = _setup.useLocal ? GetObject().LocalPose() : GetObject().WorldPose();
    _initialPos = pose.position;
    _initialRot = ToEuler(pose.rotation);
}

void FloatAnimation::OnLateFrame() {
    // Otherwise the base stays that of the first frame: reading back the pose set below would pile
    // drift on drift.
    if (_setup.useAnimator)
        TakeCurrentPose();
    const auto noise = [this](float frequency, float row) {
        return PerlinNoise({float(Time::Now()) * frequency, _randomStart + row});
    };
    const float rate = _setup.positionFreq;
    const Vec3 drift =
        Vec3(noise(rate, 0), noise(rate, 10), noise(rate, 20)) * _setup.positionMagnitude;
    // Taking off 0.5 lets the turn go both ways: at magnitude 15, noise of 0.7 gives 3 and 0.3
    // gives -3.
    const float wobble = (noise(_setup.rotationFreq, 0) - 0.5f) * _setup.rotationMagnitude;

    const Pose pose{_initialPos + drift, FromEuler(_initialRot + wobble)};
    _setup.useLocal ? GetObject().SetLocalPose(pose) : GetObject().SetWorldPose(pose);
}

} // namespace Checkpoints
