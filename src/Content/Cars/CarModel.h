// What is seen of a car: meshes and materials on objects. Each mesh is built when it is first
// needed, and then shared by every car of its kind.
#pragma once

#include "Content/Cars/CarParts.h"
#include "Content/Cars/WheelDesign.h"
#include "Engine/Scene/Object.h"

// The names by which the models' details find their tuners.
inline constexpr const char* BODY_PAINT = "Main";
inline constexpr const char* RIM_PAINT = "Rim";
inline constexpr float STOCK_TINT = 0.55f;

void AddBody(Object& model, const CarDesign& design);
void AddPart(Object& model, const CarDesign& design, const PartSlot& slot, size_t variant);
void AddWheel(Object& model, const WheelDesign& design, Color rimPaint);
