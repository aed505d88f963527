// The surface that the game is drawn on, whether or not there is a window behind it.
#pragma once

#include "Core/Math.h"

namespace Screen {

// In pixels.
IVec2 Size();
void SetSize(IVec2 size);

// Frames per second; 0 for as many as the machine can draw.
int TargetFrameRate();
void SetTargetFrameRate(int rate);

} // namespace Screen
