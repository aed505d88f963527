// What keeps the builder's bearings: the drone's first place, the axis gizmo and the ground grid.
#pragma once

#include "Engine/Scene/Object.h"

namespace MapConstructor::Controllers {

// Puts the drone at `eye`, looking at `target`.
class ControllersManager : public Component {
public:
    ControllersManager(Vec3 eye, Vec3 target) : _eye(eye), _target(target) {}

private:
    void OnCreate() override;

    Vec3 _eye, _target;
};

// On a child of the camera: keeps it in the view's top right corner, turned as the world is. Its
// unit is the height of the view.
class AxisPlanes : public Component {
    void OnLateFrame() override;
};

// Keeps its object under the camera in whole cells, so that a grid of some size seems endless.
class EndlessGrid : public Component {
public:
    explicit EndlessGrid(float cell) : _cell(cell) {}

private:
    void OnLateFrame() override;

    float _cell;
};

} // namespace MapConstructor::Controllers
