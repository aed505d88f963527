// Makes a renderer's emission follow the car that it is part of. It gives the renderer a material
// of its own. On a model without a car the lamp stays dim.
#pragma once

#include "Engine/Render/MeshRenderer.h"

class VehicleController;

class Lamp : public Component {
public:
    enum class Kind { Head, Brake, Reverse };

    // The two are emission strengths.
    Lamp(MeshRenderer& renderer, Kind kind, float dim = 0.6f, float lit = 4)
        : _renderer(renderer), _kind(kind), _dim(dim), _lit(lit) {}

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    bool IsOn() const;

    MeshRenderer& _renderer;
    Kind _kind;
    float _dim, _lit;
    float _glow = 0;
    Ref<VehicleController> _car;
};
