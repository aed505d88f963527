// The one picture that all clouds are drawn from. It tiles.
#pragma once

#include "Core/Image.h"

// Red and green: how dense and how sunlit the clouds overhead are. Blue and alpha: the same for
// the sea of cloud below. `toSun` is a unit vector in the picture's plane.
Image PaintCloudMap(Vec2 toSun);
