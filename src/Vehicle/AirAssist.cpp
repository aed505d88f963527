/*
 * Turns a flying car by adding to its angular velocity. NoteGrounded clears the state while the
 * car is down and records which inputs are held; NoteFlying then chooses the up direction to aim
 * for and how strongly to help. Steady only reads these two values, so NoteFlying has to run first
 * for the sub-steps to act on the current flight.
 */
#include "Vehicle/AirAssist.h"

namespace {

constexpr float PRESSED = 0.6f;
constexpr float FORESIGHT_SECONDS = 1.5f;
constexpr float FORESIGHT_STEP = 0.25f;
// This close to the ground the assist takes over even from a stunt.
constexpr float RESCUE_SECONDS = 0.7f;
constexpr float FADE_IN_SECONDS = 0.25f;

constexpr float FREE_SPIN_DAMPING = 1.5f; // per second
constexpr float STIFFNESS = 45;           // rad/s² per radian
constexpr float DAMPING = 11;             // per second
constexpr float HEADING_STIFFNESS = 8;
constexpr float HEADING_MIN_SPEED = 8;

struct Landing {
    Vec3 normal;
    float seconds;
};

Vec2 PressedSigns(const DriveInputs& inputs) {
    const Vec2 axes(inputs.throttle - inputs.brake, inputs.steer);
    // Step drops anything under 0.6 and sign keeps the direction: throttle 0.8 with steering -0.3
    // gives (1, 0).
    return glm::sign(axes) * glm::step(Vec2(PRESSED), glm::abs(axes));
}

std::optional<Landing> ForeseeLanding(Vec3 position, Vec3 velocity) {
    for (float time = 0; time < FORESIGHT_SECONDS; time += FORESIGHT_STEP) {
        // Half a step of gravity makes this straight piece end exactly on the falling curve.
        // Without it the six pieces would drift above the true path.
        const Vec3 travel = (velocity + Physics::GRAVITY * (FORESIGHT_STEP / 2)) * FORESIGHT_STEP;
        const float length = glm::length(travel);
        const Ray ray{position, Normalized(travel)};
        if (const auto hit = Physics::Raycast(ray, length, Layer::Default)) {
            const bool isWall =
                hit->normal.y < 0.5f && glm::dot(hit->normal, ray.direction) < -0.5f;
            if (isWall)
                return std::nullopt;
            // Time grows evenly along a piece: a hit halfway along the third one gives 0.5 + 0.25
            // * 0.5 = 0.625 seconds.
            return Landing{hit->smoothNormal, time + FORESIGHT_STEP * hit->distance / length};
        }
        position += travel;
        velocity += Physics::GRAVITY * FORESIGHT_STEP;
    }
    return std::nullopt;
}

// The axis of the shortest turn between two directions, as long as its angle in radians.
Vec3 TurnBetween(Vec3 from, Vec3 to) {
    const Vec3 axis = glm::cross(from, to);
    return Normalized(axis) * std::atan2(glm::length(axis), glm::dot(from, to));
}

} // namespace

void AirAssist::NoteGrounded(const DriveInputs& inputs) {
    _carriedOver = PressedSigns(inputs);
    _strength = _airTime = 0;
}

void AirAssist::NoteFlying(const Rigidbody& body, const DriveInputs& inputs, float seconds) {
    _airTime += seconds;
    const Vec2 pressed = PressedSigns(inputs);
    // An axis keeps its carried sign only while the input still matches. Letting go sets it to 0,
    // so pressing the same pedal again in this flight counts as a stunt.
    _carriedOver *= Vec2(glm::equal(pressed, _carriedOver));
    const bool stunt = pressed != _carriedOver;

    const auto landing = ForeseeLanding(body.WorldCenterOfMass(), body.Velocity());
    _wantedUp = landing ? landing->normal : Axis::UP;
    const bool rescue = landing && landing->seconds < RESCUE_SECONDS;
    // A car that lies on its roof is for the driver to roll back.
    const bool stranded = rescue && SqrLength(body.Velocity()) < 9 &&
                          glm::dot(body.WorldPose().Up(), _wantedUp) < 0.5f;
    const bool helps = !stranded && (rescue || !stunt);
    // Help fades in over a quarter of a second but stops at once, so the driver never fights a
    // fading pull.
    _strength = helps ? MoveTowards(_strength, 1, seconds / FADE_IN_SECONDS) : 0;
}

void AirAssist::Steady(Rigidbody& body, float seconds) const {
    const Pose pose = body.WorldPose();
    Vec3 pull = TurnBetween(pose.Up(), _wantedUp) * STIFFNESS;
    const Vec3 course = ProjectOnPlane(body.Velocity(), pose.Up());
    // Turns the nose along the course only when flying forwards fast enough; a slow or backward
    // flight has no heading worth following.
    if (glm::dot(course, pose.Forward()) > HEADING_MIN_SPEED)
        pull += TurnBetween(pose.Forward(), Normalized(course)) * HEADING_STIFFNESS;
    // At strength 0 only the light damping is left, so a stunt spins almost freely.
    const float damping = Lerp(FREE_SPIN_DAMPING, DAMPING, _strength);
    body.AddAngularVelocity((pull * _strength - body.AngularVelocity() * damping) * seconds);
}
