// Smoke and sparks: soft sprites that leave along the object's +y and then live in world space.
#pragma once

#include "Core/Color.h"
#include "Engine/Render/Listed.h"

class ParticleEmitter : public Listed<ParticleEmitter> {
public:
    enum class Look {
        Smoke, // a lit puff
        Spark, // a glowing streak along its path
    };

    // A Vec2 is a range to draw from.
    struct Setup {
        Look look = Look::Smoke;
        Color color;    // of the particles to come; they fade out from its alpha
        float rate = 0; // per second, while `emitting`
        Vec2 lifetime{0.8f, 1.2f};
        Vec2 speed{0.5f, 1.5f};
        float spread = 30; // degrees off the axis
        float startSize = 0.5f;
        float endSize = 2;
        Vec3 acceleration;
        float drag = 0; // per second
        size_t limit = 64;
    };

    struct Particle {
        Vec3 position;
        Vec3 velocity;
        Color color;
        float age = 0; // 0..1
        float lifetime = 1;
        float turn = 0; // radians
    };

    static Setup Smoke();
    static Setup Sparks();

    explicit ParticleEmitter(const Setup& setup) : setup(setup) {}

    void Emit(int count) { Emit(count, GetObject().Position(), GetObject().Up()); }
    void Emit(int count, Vec3 position, Vec3 direction);
    void Clear() { _particles.clear(); }
    const std::vector<Particle>& Particles() const { return _particles; }

    Setup setup;
    bool emitting = true;
    // Added to each new particle's own.
    Vec3 inheritedVelocity;

private:
    void OnLateFrame() override;
    void OnDisabled() override;

    std::vector<Particle> _particles;
    float _due = 0;
    std::optional<Vec3> _lastPosition;
};
