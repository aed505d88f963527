/*
 * Simulates particles once per late frame: it ages and moves the live ones, drops the expired,
 * then emits new ones along the path the object has taken since the frame before. Direct calls to
 * Emit add to the same list, and setup.limit caps both.
 */
#include "Engine/Render/ParticleEmitter.h"

#include "Core/Random.h"
#include "Engine/Scene/Time.h"

namespace {

// An emitter that moves further than this in a frame was put somewhere else, and leaves no trail.
constexpr float MAX_TRAIL = 10;

// Drawing the height evenly between the cosine and 1 spreads directions evenly over the cone's
// cap, where an even angle would crowd them at the axis. The cone is built around +y and then
// turned onto the axis.
Vec3 RandomInCone(Vec3 axis, float degrees) {
    const float height = Random::Range(std::cos(degrees * DEG_TO_RAD), 1.0f);
    const float around = Random::Range(0.0f, 2 * PI);
    const float radius = std::sqrt(1 - height * height);
    return FromToRotation(Axis::UP, axis) *
           Vec3(radius * std::cos(around), height, radius * std::sin(around));
}

} // namespace

ParticleEmitter::Setup ParticleEmitter::Smoke() {
    return {.color = Colors::WHITE.WithAlpha(0.35f),
            .rate = 24,
            .lifetime = {0.6f, 1.1f},
            .spread = 50,
            .startSize = 0.6f,
            .endSize = 2.2f,
            .acceleration = {0, 0.8f, 0},
            .drag = 2,
            .limit = 32};
}

ParticleEmitter::Setup ParticleEmitter::Sparks() {
    return {.look = Look::Spark,
            .color = Color::Hex(0xFFB347),
            .lifetime = {0.2f, 0.55f},
            .speed = {3, 9},
            .spread = 75,
            .startSize = 0.07f,
            .endSize = 0.02f,
            .acceleration = {0, -9.81f, 0},
            .drag = 1,
            .limit = 96};
}

void ParticleEmitter::Emit(int count, Vec3 position, Vec3 direction) {
    // At the limit the remaining particles are dropped, not queued.
    for (; count > 0 && _particles.size() < setup.limit; --count)
        _particles.push_back(
            {.position = position,
             .velocity = inheritedVelocity + RandomInCone(direction, setup.spread) *
                                                 Random::Range(setup.speed.x, setup.speed.y),
             .color = setup.color,
             .lifetime = Random::Range(setup.lifetime.x, setup.lifetime.y),
             .turn = Random::Range(0.0f, 2 * PI)});
}

void ParticleEmitter::OnLateFrame() {
    const float seconds = Time::Delta();
    for (Particle& particle : _particles) {
        // Age is a share of the particle's own lifetime, so all of them expire at 1.
        particle.age += seconds / particle.lifetime;
        particle.velocity += setup.acceleration * seconds;
        // Dividing can slow a particle but never reverse it: a drag of 2 over a whole second
        // leaves a third of the velocity, where multiplying by 1 - 2 would flip it.
        particle.velocity /= 1 + setup.drag * seconds;
        particle.position += particle.velocity * seconds;
    }
    std::erase_if(_particles, [](const Particle& particle) { return particle.age >= 1; });

    if (!emitting || setup.rate <= 0) {
        // Forgotten so that emission, once resumed, does not lay a trail from where it stopped.
        _lastPosition.reset();
        return;
    }
    const Vec3 to = GetObject().Position();
    const Vec3 from =
        _lastPosition && glm::distance(*_lastPosition, to) < MAX_TRAIL ? *_lastPosition : to;
    _lastPosition = to;
    _due += setup.rate * seconds;
    // The fraction carries over: a rate of 24 at 60 frames a second adds 0.4 each frame, so the
    // third reaches 1.2, emits one and keeps 0.2.
    const int count = int(_due);
    _due -= float(count);
    // Starts at 1 because the previous frame already covered the start of the path; the last
    // particle lands on the current position.
    for (int i = 1; i <= count; ++i)
        Emit(1, Lerp(from, to, float(i) / float(count)), GetObject().Up());
}

void ParticleEmitter::OnDisabled() {
    // This override replaces the one that takes the emitter off the list of live ones, so it has
    // to be called here.
    Listed::OnDisabled();
    Clear();
    _lastPosition.reset();
}
