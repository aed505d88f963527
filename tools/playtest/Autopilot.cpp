/*
 * Keeps a car on a racing line and runs whole races that way. Each frame, Drive has FindPlace
 * update the car's index on the line and decide whether it is lost, then works out pedals and
 * steering from that index. DriveRace owns the loop: it passes those inputs to the game, or lets a
 * KeyDriver feed key presses instead, and presses the respawn key once the driver in use is lost.
 * The index carries over between frames, so a driver has to be called on every one.
 */
#include "Autopilot.h"

#include "Engine/Render/Camera.h"
#include "Engine/Scene/Time.h"
#include "KeyDriver.h"
#include "Playthrough.h"
#include "Race/Checkpoints/CheckpointManager.h"
#include "Race/Course/MapGenerator.h"
#include "Race/Places/RaceTimer.h"
#include "Vehicle/VehicleController.h"
#include "Vehicle/VehicleScene.h"

namespace {

constexpr float JUMPED_DISTANCE = 12; // in one frame: the car was put somewhere else
constexpr int POINTS_BEHIND = 4;
constexpr int POINTS_AHEAD = 12;
constexpr float FALLEN_DEPTH = 25;
constexpr float STALL_SECONDS = 5;
constexpr float ANTICIPATION_SECONDS = 0.14f;
constexpr float STEEPEST_APPROACH = 0.6f; // radians, when far from the line
constexpr int TRIES_PER_CHECKPOINT = 8;

int PointsIn(float seconds, float speed) {
    return int(seconds * speed / RacingLine::SPACING + 0.5f);
}

// For the log: which piece of a generated course the car was last over.
std::string PieceNear(Vec3 position) {
    const auto* generator = Object::Find<MapGenerator>();
    if (!generator)
        return "";
    const Object* nearest = nullptr;
    float least = INFINITY;
    for (const Ref<ObjectLink>& link : generator->Objects()) {
        const Vec3 start = link->GetObject().Position();
        const float distance = glm::distance(Vec2(start.x, start.z), Vec2(position.x, position.z));
        // Pieces that start further on do not count, however near: with the car at z 50, a start
        // at z 40 beats one at z 55 on the same x.
        if (start.z < position.z && distance < least) {
            least = distance;
            nearest = &link->GetObject();
        }
    }
    return nearest ? fmt::format(", past the start of {}", nearest->Name()) : "";
}

} // namespace

// The usual search covers only 4 points behind to 12 ahead, so the place cannot leap to another
// stretch that passes close by. The whole line is searched on the first call, after a jump, and on
// the frame after being lost, which also restarts the stall count.
void Autopilot::FindPlace(Vec3 position, float seconds) {
    const std::optional<Vec3> last = std::exchange(_lastPosition, position);
    if (!last || glm::distance(*last, position) > JUMPED_DISTANCE || _isLost) {
        _furthest = _place = _line.Nearest(position, 0, _line.Size());
        _stalledFor = 0;
    }
    _place = _line.Nearest(position, _place - POINTS_BEHIND, _place + POINTS_AHEAD);
    // Only a new furthest point clears the count, so rolling back and forth over the same points
    // still ends as a stall.
    _stalledFor = _place > _furthest ? 0 : _stalledFor + seconds;
    _furthest = std::max(_furthest, _place);
    _isLost =
        _stalledFor > STALL_SECONDS || _line.At(_place).pose.position.y - position.y > FALLEN_DEPTH;
}

float Autopilot::Steer(const VehicleController& car) const {
    return SteerFrom(car.Body().WorldPose(), car.Body().Velocity(), _place, car.GetHandling());
}

// The road's own curve, plus whatever closes the gap to the line without overshooting it.
float Autopilot::SteerFrom(const Pose& pose, Vec3 velocity, int place,
                           const Handling& handling) const {
    const float speed = std::max(glm::dot(velocity, pose.Forward()), 1.0f);
    const Pose& road = _line.At(place).pose;
    // The added share of the car's own direction decides the course at a standstill, where
    // velocity alone gives none.
    const Vec3 course = Normalized(velocity + pose.Forward() * 12.0f);

    const float reach = 5 + 0.33f * speed;
    const float offset = glm::dot(pose.position - road.position, road.Right());
    const float along = glm::dot(pose.position - road.position, road.Forward());
    // The road bends between the point and the car, so that much of the angle is not an error: 2
    // past the point with a turn of 0.01, it is 0.02 radians.
    const float heading =
        std::atan2(glm::dot(course, road.Right()), glm::dot(course, road.Forward())) -
        along * _line.At(place).turn;
    // At speed 30 the reach is 14.9, so a car 2 to the right aims back at -0.13 radians; if it
    // runs parallel to the road, that adds about -0.018 to the curvature.
    const float approach = std::clamp(-offset / reach, -STEEPEST_APPROACH, STEEPEST_APPROACH);
    const float curvature = _line.At(place + PointsIn(ANTICIPATION_SECONDS, speed)).turn +
                            2 * (approach - heading) / reach;
    return std::clamp(curvature / handling.CurvatureAt(speed), -1.0f, 1.0f);
}

DriveInputs Autopilot::Drive(const VehicleController& car, float seconds) {
    FindPlace(car.Body().Position(), seconds);
    // In the air the pedals and the wheel would turn the car over.
    if (!car.IsGrounded())
        return {};
    const float limit =
        daring * _line.At(_place + PointsIn(ANTICIPATION_SECONDS, car.Speed())).speedLimit;
    // Throttle is full from 1.05 below the limit, 0.3 at the limit and gone at 0.45 above it. The
    // brake starts at 0.5 above and is full at 2.5, so the two never overlap.
    const float spare = limit - car.Speed();
    return {.throttle = Clamp01(spare / 1.5f + 0.3f),
            .brake = Clamp01(-(spare + 0.5f) / 2),
            .steer = Steer(car)};
}

RaceResult DriveRace(Playthrough& game, double seconds, Hands hands) {
    using Checkpoints::CheckpointManager;
    game.WaitUntil("a car in a race",
                   [] { return VehicleScene::ActiveVehicle() && CheckpointManager::Instance; });
    const Ref<CheckpointManager> manager = CheckpointManager::Instance;
    const double end = Time::Now() + seconds;
    const RacingLine line = RacingLine::OfScene(VehicleScene::ActiveVehicle()->GetHandling());
    Autopilot autopilot(line);
    KeyDriver keys(line);
    const auto isLost = [&] { return hands == Hands::Keys ? keys.IsLost() : autopilot.IsLost(); };

    std::map<int, int> triesByCheckpoint;
    while (!manager->IsFinished() && Time::Now() < end) {
        game.WaitUntil("a car", [] { return VehicleScene::ActiveVehicle() != nullptr; });
        const VehicleController& car = *VehicleScene::ActiveVehicle();
        if (hands == Hands::Keys)
            keys.Drive(car, Camera::Main(), Time::Now(), Time::Delta());
        else
            PlayerControls::scripted = autopilot.Drive(car, Time::Delta());
        if (isLost()) {
            // Tries are counted for each checkpoint, so getting past one starts a fresh count. The
            // eighth loss at the same checkpoint throws before another respawn.
            const int tries = ++triesByCheckpoint[manager->ActiveCheckpoint()];
            const std::string where =
                fmt::format("after checkpoint {}, at {}{}", manager->ActiveCheckpoint(),
                            ToString(car.Body().Position()), PieceNear(car.Body().Position()));
            if (tries == TRIES_PER_CHECKPOINT)
                throw std::runtime_error("the autopilot gave up " + where);
            Log::Info("The autopilot is lost {}", where);
            // A moving obstacle is somewhere else for a driver who comes at another speed.
            const float daring = 1 - 0.03f * float(tries % 4);
            // Successive tries run at 0.97, 0.94, 0.91 and 1, then round again.
            autopilot.daring = keys.daring = daring;
            // Send runs a frame with the key down; the release waits for the frame at the end of
            // this pass.
            game.Send(KeyEvent{Key::R, true});
            Input::Feed(KeyEvent{Key::R, false});
        }
        game.Frame();
    }
    PlayerControls::scripted = {};
    // An infinite time makes every press count as long enough, so even a key pressed just now is
    // released. The frame after it lets the game take that in.
    keys.LetGo(INFINITY);
    game.Frame();

    const auto& timer = RaceTimer::RaceTimerManager::Instance;
    const auto& resets = RaceTimer::ResetsCounter::Instance;
    return {timer ? timer->GetTime() : 0, resets ? resets->Count() : 0};
}
