// A smooth line through a few points that never swings beyond them: a bonnet, a flank, a roof.
#pragma once

#include "Core/Math.h"

#include <vector>

class Spline {
public:
    // Two or more points, in order of x.
    explicit Spline(std::vector<Vec2> points = {{0, 0}, {1, 0}}) : _points(std::move(points)) {}

    // Runs straight on beyond the first point and the last.
    float At(float x) const;

private:
    float Chord(size_t from) const;
    float Slope(size_t at) const;

    std::vector<Vec2> _points;
};
