// Draws what a camera sees, as the graphics settings ask. Surfaces tone-map themselves, so with no
// effect, scaling or multisampling they go straight to the screen.
#pragma once

#include "Engine/Render/Passes/EffectsPass.h"
#include "Engine/Render/Passes/ProbePass.h"
#include "Engine/Render/Passes/ScenePass.h"
#include "Engine/Render/Renderer.h"

class WorldPass {
public:
    // Leaves drawing going to the screen.
    void DrawToScreen(const Camera* camera);
    Image Photograph(const Camera& camera, IVec2 size, const PhotoOptions& options);
    // The next DrawToScreen first prepares whatever its scene may need later (ScenePass::Prepare),
    // in each way that the camera's picture can go, with each set of screen effects that the
    // scene's volumes can bring about.
    void PrepareNext() { _preparing = true; }

private:
    void Prepare(View view, std::span<const ScreenEffects> reachable, bool straight);
    // Draws the view into `picture`, by way of `multisampled` when there are samples.
    void DrawPicture(const View& view, int samples, Gl::Target& picture, Gl::Target& multisampled,
                     GLbitfield buffers);
    Pose LastEye(const Pose& eye);

    ScenePass _scene;
    ProbePass _probes;
    EffectsPass _effects;
    Gl::Target _picture, _multisampled;
    Pose _eye, _lastEye;
    int64_t _eyeFrame = -2;
    bool _preparing = false;
};
