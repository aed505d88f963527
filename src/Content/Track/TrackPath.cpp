/*
 * Grows a centre line one stretch at a time, as frames that hold a pose, a width and a distance.
 * Straight, Turn, Pitch and Loop are one motion, Screw, about different axes, while Shift follows
 * a curve of its own. Both sample the stretch from `_cursor`, AddFrame lays bank and width over
 * it, and FinishStretch then moves the cursor and settles the targets. Bank, Width, Easing and
 * Facets therefore have to come before the stretch that they shape.
 */
#include "Content/Track/TrackPath.h"

namespace {

constexpr float METRES_PER_FRAME_WHILE_WIDENING = 3;
constexpr int INTEGRATION_STEPS = 8; // per frame

// How much of a curve's angle is behind at `t`, when its curvature ramps over `easing` at each end.
float TurnedShare(float t, float easing) {
    // The second half mirrors the first. With an easing of 0.2 the curvature peaks at 1 / 0.8 =
    // 1.25 times its average, and an eighth of the angle is behind at t = 0.2. The easing must not
    // exceed 0.5, where the two ramps meet.
    if (t > 0.5f)
        return 1 - TurnedShare(1 - t, easing);
    return (t < easing ? t * t / (2 * easing) : t - easing / 2) / (1 - easing);
}

float SmootherStep(float t) {
    return t * t * t * (10 + t * (6 * t - 15));
}
float SmootherStepSlope(float t) {
    return 30 * t * t * (1 - t) * (1 - t);
}

} // namespace

TrackPath::TrackPath(float width, const Pose& start)
    : _frames{{start, width}}, _cursor(start), _width(width), _targetWidth(width) {}

TrackPath& TrackPath::Bank(float degrees) {
    _targetBank = degrees;
    return *this;
}

TrackPath& TrackPath::Width(float metres) {
    _targetWidth = metres;
    return *this;
}

TrackPath& TrackPath::Easing(float share) {
    _easing = share;
    return *this;
}

TrackPath& TrackPath::Facets(float degrees) {
    _degreesPerFrame = degrees;
    return *this;
}

TrackPath& TrackPath::Straight(float length) {
    return Screw(Axis::UP, 0, length);
}

TrackPath& TrackPath::Turn(float degrees, float radius) {
    // World up as the cursor sees it, since Screw takes its axis in the cursor's frame.
    const Vec3 vertical = glm::conjugate(_cursor.rotation) * Axis::UP;
    // A slope is longer than its plan, so the length grows to keep `radius` true as seen from
    // above. The cursor must not point straight up or down, where this share is 0. On the level
    // and with an easing of 0.2, Turn(90, 40) is 62.8 / 0.8 = 78.5 m long, and 40 m is its
    // tightest radius.
    const float levelShare = glm::length(ProjectOnPlane(_cursor.Forward(), Axis::UP));
    return Screw(vertical, degrees,
                 std::abs(degrees) * DEG_TO_RAD * radius / (1 - _easing) / levelShare);
}

TrackPath& TrackPath::Pitch(float degrees, float radius) {
    return Screw(-Axis::RIGHT, degrees, std::abs(degrees) * DEG_TO_RAD * radius / (1 - _easing));
}

TrackPath& TrackPath::Loop(float radius, float skew) {
    // With its axis turned, the heading has a constant part along that axis, which carries the
    // loop aside: by about 6.8 m to the right at radius 10, skew 5 and easing 0.2. Dividing the
    // length by the cosine keeps the radius.
    const Vec3 axis = AngleAxis(-skew, Axis::UP) * -Axis::RIGHT;
    return Screw(axis, 360, 2 * PI * radius / (1 - _easing) / std::cos(skew * DEG_TO_RAD));
}

TrackPath& TrackPath::Screw(Vec3 axis, float degrees, float length) {
    const int steps = StepsFor(degrees / (1 - _easing), length);
    const auto rotationAt = [&](float t) {
        return _cursor.rotation * AngleAxis(degrees * TurnedShare(t, _easing), axis);
    };
    const int slices = steps * INTEGRATION_STEPS;
    // Summed in double, so that rounding does not pile up over hundreds of small moves. Each slice
    // uses the heading at its middle, which follows a curve closer than the heading at its start.
    glm::dvec3 position = _cursor.position;
    for (int slice = 1; slice <= slices; ++slice) {
        const Vec3 heading = rotationAt((float(slice) - 0.5f) / float(slices)) * Axis::FORWARD;
        position += glm::dvec3(heading) * (double(length) / slices);
        if (const float t = float(slice) / float(slices); slice % INTEGRATION_STEPS == 0)
            AddFrame({position, rotationAt(t)}, t);
    }
    return FinishStretch({position, glm::normalize(rotationAt(1))});
}

TrackPath& TrackPath::Shift(Vec3 offset) {
    const Vec3 aside(offset.x, offset.y, 0);
    // The sideways move is steepest halfway, at 1.875 times its average. For an offset of (4, 0,
    // 30) that is a slope of 0.25, or 14 degrees, and 4 * 14 / 2.5 rounds up to 23 steps.
    // `offset.z` must be above 0.
    const float steepest = std::atan(SmootherStepSlope(0.5f) * glm::length(aside) / offset.z);
    const int steps = StepsFor(4 * steepest * RAD_TO_DEG, offset.z);
    for (int step = 1; step <= steps; ++step) {
        const float t = float(step) / float(steps);
        const Vec3 along(0, 0, offset.z);
        AddFrame(_cursor * Pose{aside * SmootherStep(t) + along * t,
                                LookRotation(aside * SmootherStepSlope(t) + along)},
                 t);
    }
    return FinishStretch(_cursor * Pose{offset});
}

int TrackPath::StepsFor(float degrees, float length) const {
    // A twist creases each quad along its diagonal, so it takes more of them than a bend.
    const float turning = std::max(std::abs(degrees), 2.5f * std::abs(_targetBank - _bank));
    const float widening = _targetWidth == _width ? 0 : length / METRES_PER_FRAME_WHILE_WIDENING;
    return int(std::ceil(std::max({turning / _degreesPerFrame, widening, 1.0f})));
}

void TrackPath::AddFrame(const Pose& unbanked, float share) {
    // The bank goes on the frame and not on the cursor, so that it does not tilt the axis of a
    // later curve.
    const float eased = SmoothStep(share);
    const Quat bank = AngleAxis(-Lerp(_bank, _targetBank, eased), Axis::FORWARD);
    _frames.push_back({{unbanked.position, unbanked.rotation * bank},
                       Lerp(_width, _targetWidth, eased),
                       Length() + glm::distance(End().position, unbanked.position)});
}

TrackPath& TrackPath::FinishStretch(const Pose& end) {
    _cursor = end;
    _bank = _targetBank;
    _width = _targetWidth;
    return *this;
}

TrackPath TrackPath::Next() const {
    TrackPath next = *this;
    next._frames = {{End(), _width}};
    return next;
}

TrackPath TrackPath::Across(Vec3 gap, float pitch) const {
    // Yaw alone is kept, so the slope of a ramp does not tilt the gap. Bank, easing and facets
    // start afresh, unlike in Next.
    const Quat heading = YawOnly(_cursor.rotation);
    return TrackPath(_targetWidth,
                     {_cursor.position + heading * gap, heading * AngleAxis(-pitch, Axis::RIGHT)});
}

TrackFrame TrackPath::At(float distance) const {
    // When no earlier frame fits, the search ends on the last one, so there is a frame on either
    // side to blend. The path needs at least one stretch for that.
    const auto after = std::find_if(_frames.begin() + 1, _frames.end() - 1,
                                    [distance](auto& frame) { return frame.distance >= distance; });
    const TrackFrame& before = *(after - 1);
    const float t = InverseLerp(before.distance, after->distance, distance);
    return {{Lerp(before.pose.position, after->pose.position, t),
             glm::slerp(before.pose.rotation, after->pose.rotation, t)},
            Lerp(before.width, after->width, t),
            distance};
}
