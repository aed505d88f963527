// Takes the pictures that reflection probes have asked for.
#pragma once

#include "Engine/Render/Gl/Target.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/Passes/View.h"
#include "Engine/Render/ReflectionProbe.h"

class ScenePass;

class ProbePass {
public:
    // The finished probe whose box holds the renderer, if any.
    static const ReflectionProbe* ProbeFor(const MeshRenderer& renderer);
    // One whose cube is there, finished or not: what reflects binds cubes that are all alike.
    static const ReflectionProbe* AnyProbe();
    static void Bind(const ReflectionProbe& probe, int unit);

    // `view` gives the layers and the atmosphere.
    void Update(ScenePass& scene, View view);

private:
    void DrawFace(ScenePass& scene, View& view, ReflectionProbe& probe);

    Gl::Target _face;
};
