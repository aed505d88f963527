// The families of elements that stand on a road or beside it. Each stands on its origin unless it
// says otherwise.
#pragma once

#include "Content/Elements/ElementLook.h"

namespace Solids {

// These three begin at the origin, with their top or their foot at its height.
Shape Platform(Vec2 size);
Shape RoundPlatform(float diameter, int sides);
Shape Wedge(Vec3 size);
// A wedge up, a flat top and a wedge down.
Shape TableTop();

Shape Block(Vec3 size);
Shape Pillar(float radius, float height);
Shape Dome(float radius, float height);
// Around the origin, which is its lowest point.
Shape Bowl(float radius);
// Upright, to jump through.
Shape Ring(float radius);

Shape Barrier(float width);
// Across the road, with an opening whose middle is at `x`.
Shape WallWithGap(float x, Vec2 opening);
Shape Bollards();
Shape Slalom();
Shape TrafficCone();
Shape TyreStack();
Shape SpeedBumps();

Shape FinishArch();
Shape Arch();
Shape ChevronBoard(float side);
Shape Flag();
Shape LampPost();
// `count` of them in a ring.
Shape Trees(int count);
Shape Island(float radius);
Shape Balloon();
Shape Cloud();

} // namespace Solids
