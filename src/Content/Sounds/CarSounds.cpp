#include "Content/Sounds/Sounds.h"

using namespace Synth;

namespace {

constexpr int LOOP_SECONDS = 2;
// A four-stroke engine fires each cylinder once in two turns.
constexpr int CYCLES_PER_SECOND = 3000 / 60 / 2;

struct EngineVoice {
    const char* key;
    std::vector<float> firings; // the strength of each cylinder; uneven ones make it burble
    float exhaustHertz;
    float rasp;
};

// Every firing rings the exhaust pipe and lets out a puff of noise.
void ComposeEngine(Tape& tape, const EngineVoice& engine) {
    Noise noise(1);
    const size_t perSecond = CYCLES_PER_SECOND * engine.firings.size();
    for (size_t i = 0; i < LOOP_SECONDS * perSecond; ++i) {
        const float strength = engine.firings[i % engine.firings.size()] * (1 + noise.Next() / 7);
        const double start = (double(i) + 0.5 + 0.04 * noise.Next()) / double(perSecond);
        Filter puff;
        tape.Add(start, 0.06f, [&](float time) {
            const float cycles = engine.exhaustHertz * time;
            const float ring = Sine(cycles) * Pluck(time, 0.012f, 0.0006f) +
                               0.5f * Sine(cycles * 2.7f) * Pluck(time, 0.005f, 0.0004f) +
                               0.25f * Sine(cycles * 6.1f) * Pluck(time, 0.002f, 0.0002f);
            const float hiss = puff.BandPass(noise.Next(), 1500, 0.8f) * Pluck(time, 0.004f, 4e-4f);
            return strength * (ring + engine.rasp * hiss);
        });
    }
    tape.Master(0.7f, 1.8f);
}

// Overlapping grains of wavering whistles, so that no repeat can be heard.
void ComposeSqueal(Tape& tape) {
    constexpr int GRAINS = 24;
    constexpr float LENGTH = 0.4f;
    Noise noise(2);
    for (int i = 0; i < GRAINS; ++i) {
        const float hertz = 880 + 45 * noise.Next();
        Oscillator low, high;
        Filter waver, scrub;
        tape.Add(double(i) * LOOP_SECONDS / GRAINS, LENGTH, [&](float time) {
            const float pitch = hertz * (1 + waver.LowPass(noise.Next(), 60));
            const float whistle = low.Sine(pitch) + 0.4f * high.Sine(pitch * 2.03f);
            return (whistle + 2.5f * scrub.BandPass(noise.Next(), 1300, 1.5f)) *
                   Sine(time / LENGTH / 2);
        });
    }
    tape.Master(0.6f, 1.5f);
}

// A thud, a crunch and the ring of a panel.
void ComposeImpact(Tape& tape) {
    Noise noise(3);
    Oscillator thud;
    Filter crunch;
    tape.Add(0, 0.6f, [&](float time) {
        return thud.Sine(48 + 110 * std::exp(-time * 35)) * Pluck(time, 0.09f) +
               1.6f * crunch.LowPass(noise.Next(), 400 + 4200 * std::exp(-time * 14)) *
                   Pluck(time, 0.08f);
    });
    for (const float hertz : {317.0f, 523.0f, 871.0f, 1409.0f, 2213.0f})
        tape.Add(hertz * 1e-5, 0.5f, [&](float time) {
            return 0.14f * Sine(hertz * time) * Pluck(time, 0.04f + 25 / hertz);
        });
    tape.Master(0.85f, 1.6f);
}

// Two trumpets a third apart.
void ComposeHorn(Tape& tape) {
    for (const float hertz : {405.0f, 508.0f}) {
        Oscillator reed;
        Filter bell;
        tape.Add(0, 0.55f, [&](float time) {
            const float wave = reed.Saw(hertz * (1 - 0.06f * std::exp(-time * 60)));
            return bell.LowPass(wave, 2400, 2) * Clamp01(time / 0.012f) *
                   Clamp01((0.55f - time) / 0.06f);
        });
    }
    tape.Master(0.65f, 2);
}

} // namespace

void RegisterCarSounds() {
    const EngineVoice engines[] = {
        {"Engine", {1, 0.78f, 0.93f, 0.7f}, 135, 0.8f},
        {"EngineV8", {1, 0.35f, 0.9f, 0.95f, 0.3f, 0.8f, 0.4f, 0.45f}, 88, 0.6f},
        {"EngineSport", {1, 0.8f, 0.95f, 0.72f, 0.9f, 0.85f}, 215, 1.1f},
    };
    for (const EngineVoice& engine : engines)
        RegisterSound(engine.key, LOOP_SECONDS,
                      [engine](Tape& tape) { ComposeEngine(tape, engine); });
    RegisterSound("Squeal", LOOP_SECONDS, ComposeSqueal);
    RegisterSound("Impact", 0.6, ComposeImpact);
    RegisterSound("Horn", 0.56, ComposeHorn);
}
