// The centre line of a stretch of track, laid out as a driver would describe it:
//
//     TrackPath(12).Straight(30).Bank(20).Turn(90, 40).Bank(0).Straight(30)
//
// Lengths are in metres and angles in degrees.
#pragma once

#include "Core/Math.h"

#include <vector>

// A cross-section's place: on the driving surface, z along the track and y out of it.
struct TrackFrame {
    Pose pose;
    float width = 0;
    float distance = 0; // from the path's start
};

class TrackPath {
public:
    explicit TrackPath(float width, const Pose& start = {});

    // These two are reached smoothly by the end of the next stretch. A positive bank leans into a
    // right turn.
    TrackPath& Bank(float degrees);
    TrackPath& Width(float metres);

    // The share of each later curve, at either end, over which it tightens and opens. At 0 curves
    // are true arcs, which suits pieces that must meet on a grid.
    TrackPath& Easing(float share);

    // The angle between the cross-sections of each later curve.
    TrackPath& Facets(float degrees);

    TrackPath& Straight(float length);
    // To the right, about the vertical. On a slope this makes a spiral.
    TrackPath& Turn(float degrees, float radius);
    // Upward.
    TrackPath& Pitch(float degrees, float radius);
    // A full loop that needs no steering. `skew` turns its axis: a few degrees let the way out
    // pass to the right of the way in, and forty or more make a corkscrew.
    TrackPath& Loop(float radius, float skew);
    // An S-shaped move by (right, up, forward) that ends facing as it began.
    TrackPath& Shift(Vec3 offset);

    // A new path from this one's end, or across a gap of (right, up, forward) from it, in which
    // case it sets off at `pitch`.
    TrackPath Next() const;
    TrackPath Across(Vec3 gap, float pitch = 0) const;

    const std::vector<TrackFrame>& Frames() const { return _frames; }
    const Pose& End() const { return _frames.back().pose; }
    float Length() const { return _frames.back().distance; }
    TrackFrame At(float distance) const;

private:
    // Turns by `degrees` about an axis that is fixed in the cursor's frame while moving forward.
    TrackPath& Screw(Vec3 axis, float degrees, float length);
    int StepsFor(float degrees, float length) const;
    void AddFrame(const Pose& unbanked, float share);
    TrackPath& FinishStretch(const Pose& end);

    std::vector<TrackFrame> _frames;
    Pose _cursor; // the end, without its bank
    float _bank = 0, _targetBank = 0;
    float _width, _targetWidth;
    float _easing = 0.2f;
    float _degreesPerFrame = 2.5f; // fine enough that a wheel does not feel the facets
};
