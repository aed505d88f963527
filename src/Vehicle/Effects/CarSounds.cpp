#include "Vehicle/Effects/CarSounds.h"

#include "Core/Random.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Scene/Time.h"
#include "Vehicle/VehicleController.h"
#include "Vehicle/VehicleHooks.h"

namespace {

constexpr float RECORDED_RPM = 3000;
constexpr float QUIETEST_THUMP = 2.5f; // m/s
constexpr float LOUDEST_THUMP = 20;
constexpr float THUMP_GAP = 0.15f;
// The springs swallow most of a landing.
constexpr float LANDING_SHARE = 0.5f;

// A car without its sounds is silent, not faulty.
AudioSource& AddSource(Object& holder, std::string_view key, bool loop) {
    auto& source = holder.Add<AudioSource>(
        Assets::Has<Sound>(key) ? Assets::Load<Sound>(key) : nullptr,
        Playback{.volume = loop ? 0.0f : 1.0f, .loop = loop, .spatial = true, .nearDistance = 10});
    if (loop)
        source.Play();
    return source;
}

} // namespace

CarSounds::CarSounds(const VehicleController& car, Object& holder)
    : _car(car), _engine(AddSource(holder, car.GetHandling().engineSound, true)),
      _squeal(AddSource(holder, "Squeal", true)), _impact(AddSource(holder, "Impact", false)) {}

void CarSounds::OnCreate() {
    DetailGroups::AddObject(DetailGroups::MID_RANGE, _engine.GetObject());
}

void CarSounds::OnFrame() {
    const Drivetrain& drivetrain = _car.drivetrain;
    const Handling& handling = _car.GetHandling();
    const float ease = Damping(12, Time::RealDelta());
    const float running = Time::Scale() > 0 ? 1 : 0;
    _load = Lerp(_load, drivetrain.changingGear ? 0 : _car.inputs.throttle, ease);
    const float revs = InverseLerp(handling.idleRpm, handling.maxRpm, drivetrain.rpm);
    const float alive = running * InverseLerp(0.3f, 0.9f, drivetrain.rpm / handling.idleRpm);
    _engine.pitch = std::max(drivetrain.rpm / RECORDED_RPM, 0.1f);
    _engine.volume = alive * (0.25f + 0.2f * revs + 0.25f * _load);
    _engine.lowPassCutoff = Lerp(1400.0f, 9000.0f, _load * _load);

    float skid = 0;
    for (const Wheel* wheel : _car.Wheels())
        skid = std::max(skid, wheel->Skid());
    _squeal.volume = Lerp(_squeal.volume, running * 0.45f * skid, ease);
    _squeal.pitch = 0.85f + 0.3f * InverseLerp(0, handling.topSpeed, std::abs(_car.Speed()));

    if (_car.IsGrounded())
        Thump(LANDING_SHARE * std::exchange(_fallSpeed, 0));
    else
        _fallSpeed = -glm::dot(_car.Body().Velocity(), _car.Body().WorldPose().Up());
}

void CarSounds::OnCollisionBegan(const Collision& collision) {
    Thump(glm::dot(collision.relativeVelocity, collision.contacts.front().normal));
}

void CarSounds::Thump(float speed) {
    if (speed < QUIETEST_THUMP || Time::Now() < _nextThump || !_impact.IsLive())
        return;
    _nextThump = Time::Now() + THUMP_GAP;
    _impact.pitch = Random::Range(0.85f, 1.15f);
    _impact.PlayOneShot(_impact.sound,
                        Lerp(0.15f, 1.0f, InverseLerp(QUIETEST_THUMP, LOUDEST_THUMP, speed)));
}
