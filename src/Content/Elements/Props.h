// Pads and moving obstacles, for custom maps and generated pieces alike. Each is added to an object
// that stands on the middle of a road up to 14 m wide and faces along it:
//
//     piece.Prop(path.At(40).pose, [](Object& prop) { Props::AddBoostPad(prop).force = 2; });
#pragma once

#include "Map/Motion/Movers.h"
#include "Map/Pads/Pads.h"

namespace Props {

// Once in each scene that has pads or movers: their clock, sounds and screen effects.
void AddManagers();

// 8 m long.
MapElements::Booster& AddBoostPad(Object& object, float width = 6);
MapElements::SlowDown& AddSlowDownPad(Object& object, float width = 6);
// To fly through. Its lowest point is at the object.
MapElements::Booster& AddBoostRing(Object& object);
// Begins at the object.
void AddBounceRamp(Object& object, float width);

enum class Bob { Ball, Hammer, Blade };
MapElements::Pendulum& AddPendulum(Object& object, Bob bob = Bob::Ball);

// These two slide from one side of the road to the other.
MapElements::Sign& AddSlidingSign(Object& object);
MapElements::Sign& AddSlidingBlock(Object& object, Vec3 size);
// 20 m of road that begins at the object, and shuttles sideways.
MapElements::Sign& AddSlidingRoad(Object& object);

MapElements::Windmill& AddWindmill(Object& object, int blades);
// A bar that turns flat over the road.
MapElements::Windmill& AddSweeper(Object& object);
// A disc of road, 30 m across, that begins at the object.
MapElements::Windmill& AddTurntable(Object& object);

// A car springs these by crossing a line before them.
MapElements::Trap& AddPiston(Object& object);
MapElements::Trap& AddRisingPosts(Object& object);
MapElements::Trap& AddCrusher(Object& object);
MapElements::Trap& AddFlipper(Object& object);
MapElements::Trap& AddSwingGate(Object& object);

} // namespace Props
