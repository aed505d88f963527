/*
 * Builds a row of points along the course and works out how fast each can be taken. OfScene lays
 * the points from the generator's track pieces, or from checkpoints if that yields none, then
 * measures curvature from neighbouring headings, and last sets the speeds from the far end
 * backwards. The order matters: the speeds need the curvature, and the curvature needs the whole
 * row. Afterwards At and Nearest only read the points.
 */
#include "RacingLine.h"

#include "Content/Track/TrackPiece.h"
#include "Engine/Physics/Physics.h"
#include "Race/Checkpoints/Checkpoint.h"
#include "Race/Checkpoints/CheckpointManager.h"
#include "Race/Course/MapGenerator.h"
#include "Vehicle/Handling.h"

namespace {

// The shares of the car's cornering and braking that the driver dares to use.
constexpr float CORNERING_USED = 0.62f;
constexpr float BRAKING_USED = 0.55f;
// Over a crest, the share of the car's weight that must stay on its wheels.
constexpr float LEAST_LOAD = 0.15f;
// The search for a speed goes no further down once it reaches this, even if Holds still refuses.
constexpr float SLOWEST = 14;
constexpr float UNKNOWN_ROAD_PACE = 22;
constexpr float RUN_OUT = 30;

// Whether the car keeps its grip at this point and speed. Curvature times speed squared is the
// acceleration the bend asks for. Negative rise, a crest, takes load off the wheels, while
// downforce adds to it.
bool Holds(const Handling& handling, const RacingLine::Point& point, float speed) {
    const float gravity = -Physics::GRAVITY.y;
    const float weight = gravity * point.pose.Up().y;
    const float level = gravity + handling.DownforceAt(speed);
    const float load = weight + handling.DownforceAt(speed) + speed * speed * point.rise;
    const float asked = speed * speed * point.turn;
    // On a bank that leans into the bend, gravity's share has the opposite sign to what is asked,
    // so the tyres have less to hold.
    const float sideways = std::abs(asked + gravity * point.pose.Right().y);
    // The steering gives no more than on level road, however hard the tyres are pressed.
    const float cornering = CORNERING_USED * handling.CorneringAt(speed);
    // Grip is scaled by the load compared with that on level road at the same speed: half the load
    // leaves half the cornering.
    return load > LEAST_LOAD * gravity && std::abs(asked) < 1.3f * cornering &&
           sideways < cornering * load / level;
}

} // namespace

RacingLine RacingLine::OfScene(const Handling& handling) {
    RacingLine line;
    line.FollowPieces();
    if (line._points.empty())
        line.FollowCheckpoints();
    if (line._points.empty())
        throw std::runtime_error(
            "there is no course to drive here: the scene has no track pieces and no checkpoints");
    line.MeasureCurves();
    line.LimitSpeeds(handling);
    return line;
}

const RacingLine::Point& RacingLine::At(int index) const {
    return _points.at(size_t(std::max(std::min(index, Size() - 1), 0)));
}

// Needs a line with points, which OfScene ensures. A tie goes to the earlier point, and a `last`
// before `first` gives back `first`, held to the line.
int RacingLine::Nearest(Vec3 position, int first, int last) const {
    int best = std::clamp(first, 0, Size() - 1);
    float least = INFINITY;
    for (int index = best; index <= std::min(last, Size() - 1); ++index)
        if (const float distance = SqrLength(_points[size_t(index)].pose.position - position);
            distance < least) {
            least = distance;
            best = index;
        }
    return best;
}

// Fills in a straight run of points up to, but without, this position.
void RacingLine::Reach(Vec3 position, float pace, bool flying) {
    if (_points.empty())
        return;
    const Vec3 from = _points.back().pose.position;
    // A run of 7 m gives 3 steps and so two points, a third and two thirds of the way. Under 4 m
    // nothing is added, so pieces that join leave no flying points between them.
    const int steps = int(glm::distance(from, position) / SPACING);
    for (int step = 1; step < steps; ++step)
        _points.push_back({.pose = {Lerp(from, position, float(step) / float(steps)),
                                    LookRotation(position - from)},
                           .speedLimit = pace,
                           .flying = flying});
}

void RacingLine::FollowPieces() {
    const auto* generator = Object::Find<MapGenerator>();
    if (!generator)
        return;
    for (const Ref<ObjectLink>& link : generator->Objects()) {
        const Object& piece = link->GetObject();
        for (const Leg& leg : piece.Require<TrackRoutes>().routes->at(link->ChosenEnd())) {
            Reach(piece.WorldPose() * leg.path.At(0).pose.position, INFINITY, true);
            // The leg's end is left out, since the next leg starts there. A leg of 9 m gets 5
            // points, 1.8 m apart, the last at 7.2 m.
            const float steps = std::ceil(leg.path.Length() / SPACING);
            for (float step = 0; step < steps; ++step)
                _points.push_back(
                    {piece.WorldPose() * leg.path.At(leg.path.Length() * step / steps).pose,
                     leg.pace});
        }
    }
}

void RacingLine::FollowCheckpoints() {
    const auto& manager = Checkpoints::CheckpointManager::Instance;
    if (!manager)
        return;
    for (int index = 0; const auto* checkpoint = manager->GetCheckpoint(index); ++index) {
        const Vec3 gate = checkpoint->GetObject().Position();
        Reach(gate, UNKNOWN_ROAD_PACE, false);
        // Reach has turned its points towards this gate, so the last one gives the direction of
        // travel. The first gate has no point before it and uses its own rotation.
        const Quat heading =
            _points.empty() ? checkpoint->GetObject().Rotation() : _points.back().pose.rotation;
        _points.push_back({{gate, heading}, UNKNOWN_ROAD_PACE});
    }
    if (_points.empty())
        return;
    // Carries the line on past the last gate. Reach leaves out its end position, so the line stops
    // a little short of RUN_OUT.
    Reach(_points.back().pose * (Axis::FORWARD * RUN_OUT), UNKNOWN_ROAD_PACE, false);
}

void RacingLine::MeasureCurves() {
    for (int index = 1; index + 1 < Size(); ++index) {
        const Point &before = At(index - 1), &after = At(index + 1);
        Point& point = _points[size_t(index)];
        // Headings on either side of a gap say nothing about a bend in the road, so turn and rise
        // stay zero here, as they do at both ends of the line.
        if (before.flying || point.flying || after.flying)
            continue;
        // The lower bound keeps points that nearly coincide from giving a huge curvature. A
        // heading that changes by 0.1 over 4 m gives 0.025, a radius of 40 m.
        const float span =
            std::max(glm::distance(before.pose.position, after.pose.position), SPACING);
        const Vec3 bend = (after.pose.Forward() - before.pose.Forward()) / span;
        point.turn = glm::dot(bend, point.pose.Right());
        point.rise = glm::dot(bend, point.pose.Up());
    }
}

// Run this once per line: speedLimit comes in as the road's pace and goes out as the final limit.
void RacingLine::LimitSpeeds(const Handling& handling) {
    const float brakingPerPoint = 2 * BRAKING_USED * handling.braking * SPACING;
    float next = INFINITY;
    // Backwards, because each limit depends on the next one. If handling.braking were 10,
    // brakingPerPoint would be 22, and the point before one limited to 20 could be taken at the
    // root of 422, about 20.5. The last point has nothing to brake for.
    for (auto point = _points.rbegin(); point != _points.rend(); ++point) {
        float speed = 1.5f * handling.topSpeed;
        // In a loop it is too little speed that is dangerous.
        const bool inLoop = point->rise > 0.01f && std::abs(point->turn) < 0.2f * point->rise;
        while (speed > SLOWEST && !point->flying && !inLoop && !Holds(handling, *point, speed))
            speed -= 1;
        // There is no braking in the air, so the landing's limit passes unchanged to the take-off.
        const float reachable = point->flying ? next : std::sqrt(next * next + brakingPerPoint);
        point->ownLimit = std::min(point->speedLimit, speed);
        next = point->speedLimit = std::min(point->ownLimit, reachable);
    }
}
