// Looks along its object's +z. Screen points are in pixels from the bottom left corner.
#pragma once

#include "Core/Color.h"
#include "Engine/Render/Listed.h"

class Camera : public Listed<Camera> {
public:
    // The one that fills the screen: of the live cameras, the last to be enabled. Null when there
    // is none. Keep a camera that only takes photographs disabled.
    static Camera* Main() { return All().empty() ? nullptr : All().back(); }

    float fieldOfView = 60; // vertical
    float nearClip = 0.3f;
    float farClip = 3000;
    // Slides the picture across the screen without turning the view; 1 is half the screen.
    Vec2 lensShift;
    // With no layer at all, not even the sky is drawn.
    LayerMask layers = ~LayerMask(Layer::MapPreview);
    // In place of the sky. Its alpha shows in photographs.
    std::optional<Color> background;
    // Tone mapping and the screen effects.
    bool postProcessing = true;
    // Multiplies how far sun shadows reach. Less makes them finer, for a car seen close up.
    float shadowRange = 1;

    Mat4 ViewMatrix() const;
    // `aspect` is width over height.
    Mat4 ProjectionMatrix(float aspect) const;

    Ray ScreenToRay(Vec2 point) const;
    // `depth` is in metres along the view.
    Vec3 ScreenToWorld(Vec2 point, float depth) const;
    // Pixels in x and y, depth in z: negative behind the camera.
    Vec3 WorldToScreen(Vec3 point) const;
    bool Sees(Vec3 center, float radius) const;
};
