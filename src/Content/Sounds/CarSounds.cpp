#include "Content/Sounds/Sounds.h"

#include "Engine/Assets/Assets.h"
#include "Vehicle/Effects/EngineSound.h"

using namespace Synth;

namespace {

constexpr int LOOP_SECONDS = 2;

struct Resonance {
    float hertz;
    float decay; // seconds to fall by e
    float gain;
};

// An engine by the way it fires: a loop is a train of firings at steady revs, each of which rings
// the exhaust's resonances. Their spacing gives the firing harmonics; the resonances, the
// character.
struct EngineVoice {
    std::vector<std::string> keys;  // the first is its own; the rest are older names for it
    std::vector<float> firings;     // the strength of each cylinder in firing order; uneven burbles
    std::array<Resonance, 3> pipes; // low to high
    std::vector<float> rpms;        // where loops are recorded
    float roughness;                // how much one firing differs from the next
};

constexpr float LOOP_TARGET_SECONDS = 1.2f;
constexpr float LOOP_PEAK = 0.7f;

// Off the throttle the firings are weaker and the high resonances fade.
void ComposeEngineLoop(Tape& tape, const EngineVoice& engine, double cycles, double cycleSeconds,
                       bool onLoad) {
    Noise noise(7 + uint32_t(engine.firings.size()));
    const size_t count = engine.firings.size();
    const double spacing = cycleSeconds / double(count);
    float longest = 0;
    for (const Resonance& pipe : engine.pipes)
        longest = std::max(longest, pipe.decay);
    const float length = std::min(6 * longest, 0.12f);
    for (size_t i = 0; i < size_t(std::lround(cycles)) * count; ++i) {
        const float wobble = 1 + engine.roughness * noise.Next();
        const float strength = engine.firings[i % count] * wobble * (onLoad ? 1.0f : 0.55f);
        const double start = (double(i) + 0.06 * engine.roughness * noise.Next()) * spacing;
        tape.Add(start < 0 ? start + cycles * cycleSeconds : start, length, [&](float time) {
            float sum = 0;
            for (size_t j = 0; j < engine.pipes.size(); ++j) {
                const Resonance& pipe = engine.pipes[j];
                const float gain = onLoad ? pipe.gain : pipe.gain * (j == 0 ? 1.2f : 0.35f / j);
                sum += gain * Sine(pipe.hertz * time) * Pluck(time, pipe.decay, 0.0004f);
            }
            return strength * sum;
        });
    }
    // Slow firings are far apart, and pressed harder so that idle is not lost under the music.
    const auto firingHertz = float(count / cycleSeconds);
    const float sparse = 1 + Clamp01((100 - firingHertz) / 70);
    tape.Master(LOOP_PEAK, (onLoad ? 1.4f : 1.2f) * sparse);
}

void RegisterEngine(const EngineVoice& engine) {
    std::vector<std::pair<std::string, EngineSound::Loop>> loops;
    for (const float rpm : engine.rpms) {
        // A whole number of turns of the crank, so that the loop has no seam.
        const double cycleSeconds = 120.0 / rpm;
        const double cycles = std::max(1.0, std::round(LOOP_TARGET_SECONDS / cycleSeconds));
        const double seconds =
            std::round(cycles * cycleSeconds * Sound::SAMPLE_RATE) / Sound::SAMPLE_RATE;
        for (const bool onLoad : {true, false}) {
            std::string key = engine.keys.front() + (onLoad ? ".On." : ".Off.") +
                              std::to_string(std::lround(rpm));
            RegisterSound(key, seconds, [=](Tape& tape) {
                ComposeEngineLoop(tape, engine, cycles, seconds / cycles, onLoad);
            });
            loops.push_back({std::move(key), {float(cycles * 120 / seconds), onLoad, nullptr}});
        }
    }
    for (const std::string& key : engine.keys)
        Assets::Register<EngineSound>(key, [loops] {
            auto sound = std::make_shared<EngineSound>();
            for (const auto& [loopKey, loop] : loops) {
                sound->loops.push_back(loop);
                sound->loops.back().sound = Assets::Load<Sound>(loopKey);
            }
            return sound;
        });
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

// Two trumpets a third apart, held: the loop holds whole waves of both, and the bell has rung in
// before the loop begins, so it joins without a seam.
constexpr double HORN_LOOP_SECONDS = 0.2;

void ComposeHorn(Tape& tape) {
    for (const float hertz : {405.0f, 510.0f}) { // whole waves in the loop
        Oscillator reed;
        Filter bell;
        const auto loop = float(HORN_LOOP_SECONDS);
        tape.Add(0, 2 * loop + 0.01f, [&, loop](float time) {
            const float wave = bell.LowPass(reed.Saw(hertz), 2400, 2);
            return time >= loop && time < 2 * loop ? wave : 0.0f;
        });
    }
    tape.Master(0.65f, 2);
}

} // namespace

void RegisterCarSounds() {
    // clang-format off
    const EngineVoice engines[] = {
        // A hatchback's four in a row, buzzy and light.
        {{"EngineHatchback", "Engine"}, {1, 0.9f, 0.96f, 0.86f},
         {{{130, 0.012f, 0.6f}, {430, 0.005f, 0.9f}, {1350, 0.0022f, 0.35f}}}, {900, 2600, 5200}, 0.1f},
        // A muscle car's big eight, its two banks uneven: the burble.
        {{"EngineMuscle", "EngineV8"}, {1, 0.5f, 0.92f, 1, 0.45f, 0.85f, 0.62f, 0.7f},
         {{{78, 0.02f, 1}, {250, 0.008f, 0.7f}, {880, 0.003f, 0.3f}}}, {750, 2300, 4700}, 0.16f},
        // A coupe's smooth six.
        {{"EngineCoupe", "EngineSport"}, {1, 0.93f, 0.97f, 0.9f, 0.95f, 0.91f},
         {{{160, 0.01f, 0.5f}, {560, 0.005f, 0.85f}, {1900, 0.0018f, 0.4f}}}, {900, 3000, 6000}, 0.08f},
        // A supercar's ten, which screams.
        {{"EngineSupercar"}, {1, 0.9f, 0.96f, 0.88f, 0.94f, 0.92f, 0.87f, 0.97f, 0.9f, 0.93f},
         {{{230, 0.008f, 0.4f}, {820, 0.0038f, 0.85f}, {2600, 0.0014f, 0.4f}}}, {1100, 3800, 7600}, 0.06f},
        // A pickup's lazy eight, deep and slow.
        {{"EnginePickup"}, {1, 0.7f, 0.9f, 0.95f, 0.65f, 0.85f, 0.75f, 0.8f},
         {{{66, 0.024f, 0.5f}, {210, 0.01f, 1}, {700, 0.004f, 0.4f}}}, {700, 2000, 4300}, 0.14f},
        // A buggy's air-cooled flat four, rattly and high.
        {{"EngineBuggy"}, {1, 0.72f, 1, 0.7f},
         {{{190, 0.006f, 0.5f}, {680, 0.0035f, 0.9f}, {2300, 0.0014f, 0.6f}}}, {900, 3400, 7200}, 0.18f},
        // A van's diesel four, which clatters.
        {{"EngineVan"}, {1, 0.92f, 0.97f, 0.9f},
         {{{105, 0.015f, 0.7f}, {390, 0.006f, 0.6f}, {2900, 0.0009f, 0.65f}}}, {800, 2200, 4600}, 0.12f},
    };
    // clang-format on
    for (const EngineVoice& engine : engines)
        RegisterEngine(engine);
    RegisterSound("Squeal", LOOP_SECONDS, ComposeSqueal);
    RegisterSound("Impact", 0.6, ComposeImpact);
    RegisterSound("Horn", HORN_LOOP_SECONDS, ComposeHorn);
}
