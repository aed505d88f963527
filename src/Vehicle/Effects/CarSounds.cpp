/*
 * Gives a car its engine, tyre and impact sounds. The constructor adds the sources to the holder
 * and starts the loops, which then keep running and are made audible or silent by volume alone.
 * OnFrame mixes the engine loops by revs and load and sets the squeal from the worst skidding
 * wheel. Landings and collisions both end in Thump, where one shared gap keeps them from piling
 * up.
 */
#include "Vehicle/Effects/CarSounds.h"

#include "Core/Random.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Scene/Time.h"
#include "Vehicle/Effects/EngineSound.h"
#include "Vehicle/VehicleController.h"
#include "Vehicle/VehicleHooks.h"

namespace {

constexpr float QUIETEST_THUMP = 2.5f; // m/s
constexpr float LOUDEST_THUMP = 20;
constexpr float THUMP_GAP = 0.15f;
// The springs swallow most of a landing.
constexpr float LANDING_SHARE = 0.5f;

// A car without its sounds is silent, not faulty.
AudioSource& AddSource(Object& holder, SoundPtr sound, bool loop) {
    // Loops start at volume 0 because they play at once, before OnFrame has mixed them.
    auto& source = holder.Add<AudioSource>(
        std::move(sound),
        Playback{.volume = loop ? 0.0f : 1.0f, .loop = loop, .spatial = true, .nearDistance = 10});
    if (loop)
        source.Play();
    return source;
}

AudioSource& AddSource(Object& holder, std::string_view key, bool loop) {
    return AddSource(holder, Assets::Has<Sound>(key) ? Assets::Load<Sound>(key) : nullptr, loop);
}

} // namespace

CarSounds::CarSounds(const VehicleController& car, Object& holder)
    : _car(car), _holder(holder), _squeal(AddSource(holder, "Squeal", true)),
      _impact(AddSource(holder, "Impact", false)) {
    const std::string& key = car.GetHandling().engineSound;
    if (Assets::Has<EngineSound>(key))
        for (const EngineSound::Loop& loop : Assets::Load<EngineSound>(key)->loops)
            _engine.push_back({&AddSource(holder, loop.sound, true), loop.rpm, loop.onLoad});
}

void CarSounds::OnCreate() {
    DetailGroups::AddObject(DetailGroups::MID_RANGE, _holder);
}

void CarSounds::MixEngine(float rpm, float volume) {
    // Finds the recorded revs on either side: with loops at 1000, 3000 and 6000, an rpm of 4000
    // lies between 3000 and 6000. Beyond either end, the nearest recording plays alone.
    float below = 0, above = std::numeric_limits<float>::infinity();
    for (const EngineLoop& loop : _engine) {
        if (loop.rpm <= rpm)
            below = std::max(below, loop.rpm);
        else
            above = std::min(above, loop.rpm);
    }
    // Measured in ratios, as pitch is heard: 2000 lies halfway between 1000 and 4000.
    float share = 0; // of the recording above
    if (below == 0)
        below = above;
    else if (std::isfinite(above))
        share = std::log(rpm / below) / std::log(above / below);
    const float load = Clamp01(_load);
    // Sine and cosine keep the summed power level through a crossfade: halfway, each side plays at
    // about 0.71.
    for (const EngineLoop& loop : _engine) {
        const float byRevs = loop.rpm == below   ? std::cos(share * PI / 2)
                             : loop.rpm == above ? std::sin(share * PI / 2)
                                                 : 0;
        const float byLoad = loop.onLoad ? std::sin(load * PI / 2) : std::cos(load * PI / 2);
        loop.source->volume = volume * byRevs * byLoad;
        // A recording made at 3000 plays at 1.33 times its speed for 4000 rpm.
        loop.source->pitch = std::max(rpm / loop.rpm, 0.1f);
    }
}

void CarSounds::OnFrame() {
    const Drivetrain& drivetrain = _car.drivetrain;
    const Handling& handling = _car.GetHandling();
    // Real time keeps the easing going while the game's time stands still, so the squeal can die
    // away in a pause.
    const float ease = Damping(12, Time::RealDelta());
    const float running = Time::Scale() > 0 ? 1 : 0;
    _load = Lerp(_load, drivetrain.changingGear ? 0 : _car.inputs.throttle, ease);
    const float revs = InverseLerp(handling.idleRpm, handling.maxRpm, drivetrain.rpm);
    // Fades the engine out as its revs sink from 0.9 to 0.3 of idle, so a stopped engine is
    // silent.
    const float alive = running * InverseLerp(0.3f, 0.9f, drivetrain.rpm / handling.idleRpm);
    MixEngine(std::max(drivetrain.rpm, 1.0f), alive * (0.45f + 0.2f * revs + 0.2f * _load));

    float skid = 0;
    for (const Wheel* wheel : _car.Wheels())
        skid = std::max(skid, wheel->Skid());
    _squeal.volume = Lerp(_squeal.volume, running * 0.45f * skid, ease);
    _squeal.pitch = 0.85f + 0.3f * InverseLerp(0, handling.topSpeed, std::abs(_car.Speed()));

    // The fall speed is remembered from the last frame in the air, as the landing itself changes
    // the velocity. Taking it out leaves 0, so a landing thumps once: a fall at 10 m/s arrives
    // here as 5.
    if (_car.IsGrounded())
        Thump(LANDING_SHARE * std::exchange(_fallSpeed, 0));
    else
        _fallSpeed = -glm::dot(_car.Body().Velocity(), _car.Body().WorldPose().Up());
}

void CarSounds::OnCollisionBegan(const Collision& collision) {
    // Only the speed along the normal counts, so scraping along a wall stays quiet.
    Thump(glm::dot(collision.relativeVelocity, collision.contacts.front().normal));
}

void CarSounds::Thump(float speed) {
    // A knock within the gap is dropped, not saved for later.
    if (speed < QUIETEST_THUMP || Time::Now() < _nextThump || !_impact.IsLive())
        return;
    _nextThump = Time::Now() + THUMP_GAP;
    _impact.pitch = Random::Range(0.85f, 1.15f);
    _impact.PlayOneShot(_impact.sound,
                        Lerp(0.15f, 1.0f, InverseLerp(QUIETEST_THUMP, LOUDEST_THUMP, speed)));
}
