// Circles a car on its stand. Put it beside a Camera.
#pragma once

#include "Engine/Scene/Service.h"

class ShowroomCamera : public SceneService<ShowroomCamera> {
public:
    // It eases to whatever these say, in real time.
    Ref<Object> target; // the world's origin without one
    Vec3 targetOffset{0, 0.6f, 0};
    float distance = 7;
    float horizontal = 215; // degrees about the target; at 180 it faces the nose of a car along +z
    float vertical = 12;    // degrees above it

    // Whether it goes round by itself when left alone.
    bool orbiting = true;
    float orbitSpeed = 10; // degrees per second

    // `drag` is in screen heights.
    void Orbit(Vec2 drag);

private:
    struct View {
        Vec3 focus;
        float distance, horizontal, vertical;
    };

    void OnLateFrame() override;

    std::optional<View> _shown;
    float _restLeft = 0;
};
