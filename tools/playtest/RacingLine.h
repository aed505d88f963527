// What a driver sees of the course ahead: where the road goes, and how fast it can be taken.
#pragma once

#include "Core/Math.h"

#include <vector>

struct Handling;

class RacingLine {
public:
    static constexpr float SPACING = 2; // metres between points

    struct Point {
        Pose pose;
        float speedLimit = 0; // already allows for braking for what follows
        float ownLimit = 0;   // what this point allows, whatever follows
        float turn = 0;       // curvature to the right, per metre
        float rise = 0;       // curvature upward
        bool flying = false;  // over a gap
    };

    // Down the middle of a generated course, or else straight from checkpoint to checkpoint.
    static RacingLine OfScene(const Handling& handling);

    // Held to the line's ends.
    const Point& At(int index) const;
    int Size() const { return int(_points.size()); }
    // The nearest of the points from `first` to `last`.
    int Nearest(Vec3 position, int first, int last) const;

private:
    void Reach(Vec3 position, float pace, bool flying);
    void FollowPieces();
    void FollowCheckpoints();
    void MeasureCurves();
    void LimitSpeeds(const Handling& handling);

    std::vector<Point> _points;
};
