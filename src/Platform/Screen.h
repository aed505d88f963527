// The surface that the game is drawn on, whether or not there is a window behind it.
#pragma once

#include "Core/Math.h"

#include <vector>

namespace Screen {

// In pixels.
IVec2 Size();
void SetSize(IVec2 size);

enum class Orientation { Landscape, LandscapeFlipped, Portrait, PortraitFlipped };

Orientation GetOrientation();
void SetOrientation(Orientation orientation);

// What notches and rounded corners leave free, in pixels from the bottom left corner.
struct Area {
    Vec2 corner;
    Vec2 size;
};

Area SafeArea();
// The pixels that are lost at the left and the bottom, and at the right and the top.
void SetSafeInsets(Vec2 low, Vec2 high);

// What the display can show at its resolution, in Hz. Empty when it does not say.
const std::vector<float>& RefreshRates();
void SetRefreshRates(std::vector<float> rates);

// Frames per second; 0 for as many as the machine can draw.
int TargetFrameRate();
void SetTargetFrameRate(int rate);

} // namespace Screen
