// Everything that is fixed to a car's shell: lamps, trim, glass, mirrors and the interior.
#pragma once

#include "Content/Cars/Shell.h"

Panels BuildBodywork(const CarDesign& design, const Shell& shell, Fineness fineness);

// Turns about its z axis.
MeshData BuildSteeringWheel();
Pose SteeringWheelPose(const CarDesign& design);

// The middle of the rear number plate's face, looking into the car.
Pose PlatePose(const CarDesign& design, const Shell& shell);
inline constexpr Vec2 PLATE_SIZE{0.5f, 0.125f};

// A piece of the shell, floated above it or, with a thickness, standing out from it.
MeshData Lifted(const MeshData& patch, int layer);
MeshData Raised(const MeshData& patch, float thickness);
