// Aids for whoever lays out a scene's probes. None of them does anything unless it is called.
#pragma once

#include "Core/Bounds.h"
#include "Engine/Scene/Object.h"

// Splits a space into boxes that are small near colliders and large elsewhere.
class ProbesPlaceVolume : public Component {
public:
    void Generate();

    Bounds bounds;
    std::vector<Bounds> volumes;
    float cellSize = 2;

private:
    void Subdivide(const Bounds& box);
};

// Marks a box as a place that the camera can be in.
struct OcclusionArea : Component {
    Vec3 size{1};
    Vec3 center;
};

// Beside a ReflectionProbe.
class OcclusionAreaProbe : public Component {
public:
    // Fits the OcclusionArea below this object, or a new one, to the probe.
    void Bake();
};

// Marks a mesh that is there for the shadow it casts.
class CreateShadowMesh : public Component {};
