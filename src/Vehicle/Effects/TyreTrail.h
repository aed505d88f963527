// What a skidding tyre leaves behind: smoke, and rubber on the road.
#pragma once

#include "Engine/Render/ParticleEmitter.h"
#include "Vehicle/Effects/SkidMarks.h"

class Wheel;

class TyreTrail : public Component {
public:
    TyreTrail(const Wheel& wheel, ParticleEmitter& smoke, float tyreWidth)
        : _wheel(wheel), _smoke(smoke), _tyreWidth(tyreWidth) {}

    // Its colour is free to change.
    ParticleEmitter& Smoke() const { return _smoke; }

private:
    void OnCreate() override;
    void OnFrame() override;
    void LeaveRubber(float skid);

    const Wheel& _wheel;
    ParticleEmitter& _smoke;
    float _tyreWidth;
    std::optional<SkidMarks::Edge> _lastEdge;
};
