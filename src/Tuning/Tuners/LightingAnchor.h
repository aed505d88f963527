// Lets every renderer of a car take its reflections from one spot, so that the panels match.
#pragma once

#include "Engine/Render/MeshRenderer.h"
#include "Tuning/Tuners/CarFindComponent.h"

class LightingAnchor final : public Component {};

class LightingAnchorOverride final : public Component {
public:
    explicit LightingAnchorOverride(MeshRenderer& renderer) : _renderer(renderer) {}

private:
    void OnCreate() override {
        if (const auto* anchor = CarFindComponent::FindCarComponent<LightingAnchor>(GetObject()))
            _renderer->probeAnchor = anchor->GetObject();
    }

    Ref<MeshRenderer> _renderer;
};
