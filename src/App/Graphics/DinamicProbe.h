// Keeps a reflection probe off until the camera comes near, and renders it once each time it does.
#pragma once

#include "Engine/Render/ReflectionProbe.h"

class DinamicProbe : public Component {
public:
    static constexpr float ACTIVATION_DISTANCE_SQR = 2500;

    explicit DinamicProbe(ReflectionProbe& probe) : _probe(probe) {}

private:
    void OnFirstFrame() override { _probe->SetEnabled(false); }
    void OnFrame() override;

    Ref<ReflectionProbe> _probe;
};
