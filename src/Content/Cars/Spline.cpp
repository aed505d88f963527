/*
 * Evaluates a cubic between neighbouring points, with slopes taken from the chords on either side
 * of each point.
 */
#include "Content/Cars/Spline.h"

float Spline::Chord(size_t from) const {
    const Vec2 step = _points[from + 1] - _points[from];
    return step.y / step.x;
}

float Spline::Slope(size_t at) const {
    const float before = Chord(at == 0 ? 0 : at - 1);
    const float after = Chord(std::min(at, _points.size() - 2));
    // The harmonic mean is small enough to keep the line between its points.
    return before * after > 0 ? 2 * before * after / (before + after) : 0;
}

float Spline::At(float x) const {
    size_t i = 0;
    while (i + 2 < _points.size() && x > _points[i + 1].x)
        ++i;
    const float span = _points[i + 1].x - _points[i].x;
    const float t = Clamp01((x - _points[i].x) / span);
    // Beyond the ends t is held at 0 or 1, so the bend's factor t * (1 - t) vanishes and the end
    // chord runs straight on.
    const float bend = (1 - t) * (Slope(i) - Chord(i)) - t * (Slope(i + 1) - Chord(i));
    return _points[i].y + Chord(i) * (x - _points[i].x) + span * t * (1 - t) * bend;
}
