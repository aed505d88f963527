// The families of elements that are driven along. Each begins at its origin facing +z, and tells
// its builder where the road goes on from it. Those that end level and square do so on a grid of
// 10 m across and along, and 5 m up. A `side` of 1 goes right, and -1 left.
#pragma once

#include "Content/Elements/ElementLook.h"

namespace Roads {

// The grid that those ends lie on, across, up and along. The editor places new elements on it.
inline constexpr Vec3 GRID{10, 5, 10};

inline constexpr float WIDTH = 14; // as the start platform ends
inline constexpr float NARROW = 7;
inline constexpr float WIDE = 28;
inline constexpr float BIG_PIPE = 18; // inner diameters
inline constexpr float SMALL_PIPE = 10;

using Profiles::Edge;

Shape Straight(float length, Edge edge = Edge::Rail, float width = WIDTH);
Shape Taper(float fromWidth, float toWidth);
// Moves by (right, up, forward) and ends facing as it began.
Shape Shift(Vec3 offset);
// Out by `offset` and back, `count` times.
Shape Weave(Vec3 offset, int count = 1);
Shape Crossing();
Shape Fork();
// One plank for the wheels of each side.
Shape Planks();
Shape DeadEnd();

Shape Curve(float degrees, float radius, Edge edge = Edge::Rail);
// Level at both ends.
Shape Banked(float degrees, float radius, float bank);
// Between curved walls: straight at 0 degrees.
Shape Channel(float degrees);

Shape Pitch(float degrees, float radius);
// One full turn.
Shape Spiral(float side, float rise);

// `twist` rolls the lip.
Shape Kicker(float degrees, float radius, float twist = 0);
Shape Landing();
Shape QuarterPipe();

Shape Loop(float radius, float skew);
Shape Twist(float fromBank, float toBank, float length);
// Leaning all the way: straight at 0 degrees.
Shape Wall(float bank, float degrees);

// `arc` is 360 for a pipe and 180 for a half pipe. It bends by `degrees` to the right, or with
// Bend::Up upward; at 0 it runs straight for `radius`.
enum class Bend { Side, Up };
Shape Pipe(float diameter, float arc, Bend bend, float degrees, float radius);
// Leads from a road into a big pipe, or with Funnel::Out from one.
enum class Funnel { In, Out };
Shape PipeMouth(float arc, Funnel funnel);
// Blocks up to four quarters of a pipe around a hole; a fifth closes the hole.
Shape PipeCap(float diameter, int quarters);

} // namespace Roads
