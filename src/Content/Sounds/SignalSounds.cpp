// The sounds by which the game speaks to the player. They are in C major, to sit with the music.
#include "Content/Sounds/Sounds.h"

using namespace Synth;

namespace {

// A glassy bell, which lasts six times its decay.
void Chime(Tape& tape, double start, float note, float decay) {
    const float hertz = Hertz(note);
    tape.Add(start, 6 * decay, [=](float time) {
        // The octave above bends the phase of the main tone by up to a quarter cycle. As the bend
        // dies away, the bell goes from bright to pure.
        const float shimmer = 0.25f * Sine(2 * hertz * time) * std::exp(-time / decay);
        return Sine(hertz * time + shimmer) * Pluck(time, decay);
    });
}

// Starts at the beginning of the tape, so several beeps on one tape sound together as a chord.
void Beep(Tape& tape, float note, float length) {
    const float hertz = Hertz(note);
    // Full level holds for the first half of the length, then falls in a straight line to zero.
    tape.Add(0, length, [=](float time) {
        return (Sine(hertz * time) + 0.2f * Sine(3 * hertz * time)) * Clamp01(time / 0.005f) *
               Clamp01(2 * (1 - time / length));
    });
}

// Rushing air and a tone, gliding together.
void Sweep(Tape& tape, float fromHertz, float toHertz, float length) {
    Noise noise(4);
    Oscillator tone;
    Filter air, soften;
    tape.Add(0, length, [&](float time) {
        const float left = 1 - time / length;
        // The square makes most of the glide happen early. From 110 to 800 Hz, the halfway point
        // is already at about 487 Hz. Both ends must be above zero.
        const float hertz = toHertz * std::pow(fromHertz / toHertz, left * left);
        return (2.5f * air.BandPass(noise.Next(), 4 * hertz, 2) +
                0.5f * soften.LowPass(tone.Saw(hertz), 3 * hertz)) *
               Clamp01(time / 0.04f) * left * left;
    });
    tape.Master(0.75f);
}

void ComposeFanfare(Tape& tape) {
    // Each call has its own oscillators and filter. Capturing them by reference works because
    // Tape::Add runs the voice to its end before it returns.
    const auto brass = [&tape](double start, float note, float length) {
        const float hertz = Hertz(note);
        Oscillator first, second(0.3f);
        Filter lips;
        tape.Add(start, length, [&](float time) {
            // The same swell drives loudness and filter, so the tone is brightest when loudest. It
            // starts to fall after three eighths of the note.
            const float swell = Clamp01(time / 0.02f) * Clamp01(1.6f * (1 - time / length));
            return 0.4f * swell *
                   lips.LowPass(first.Saw(hertz) + second.Saw(hertz * 1.004f), 600 + 2600 * swell);
        });
    };
    // Four rising notes bring this to 0.5 s, where the chord enters. The chimes advance it before
    // use, so they ring at 0.6, 0.7 and 0.8 s, over the held chord.
    double start = 0;
    for (const float note : {67.0f, 72.0f, 76.0f, 79.0f}) {
        brass(start, note, 0.16f);
        start += 0.125;
    }
    for (const float note : {60.0f, 67.0f, 76.0f, 84.0f})
        brass(start, note, 1.3f);
    for (const float note : {96.0f, 100.0f, 103.0f})
        Chime(tape, start += 0.1, note, 0.12f);
    tape.Master(0.75f);
}

// Chimes one after the other.
void RegisterChimes(std::string key, std::vector<float> notes, double spacing, float decay) {
    // Leaves room for the last chime to ring out, since anything longer would wrap to the
    // beginning. "Checkpoint" lasts 0.96 s and its last chime ends at 0.9 s.
    const double seconds = double(notes.size()) * spacing + 6 * decay;
    // Captures by value, because the notes are read after this function has returned.
    RegisterSound(std::move(key), seconds, [=](Tape& tape) {
        for (size_t i = 0; i < notes.size(); ++i)
            Chime(tape, double(i) * spacing, notes[i], decay);
        tape.Master(0.55f);
    });
}

} // namespace

// Each length must cover the latest note its recipe lays down; Tape::Add wraps the rest round to
// the start.
void RegisterSignalSounds() {
    RegisterSound("Boost", 1.1, [](Tape& tape) { Sweep(tape, 110, 800, 1.1f); });
    RegisterSound("SlowDown", 0.8, [](Tape& tape) { Sweep(tape, 520, 55, 0.8f); });
    RegisterChimes("Checkpoint", {79, 84, 91}, 0.06, 0.13f);
    RegisterChimes("Coins", {95, 100, 96, 103, 100, 108}, 0.055, 0.07f);
    RegisterSound("Countdown", 0.25, [](Tape& tape) {
        Beep(tape, 72, 0.25f);
        tape.Master(0.5f);
    });
    // Both beeps go on before the one Master, which scales their sum.
    RegisterSound("Go", 0.8, [](Tape& tape) {
        Beep(tape, 84, 0.8f);
        Beep(tape, 79, 0.6f);
        tape.Master(0.6f);
    });
    RegisterSound("Finish", 1.9, ComposeFanfare);
    RegisterSound("Click", 0.06, [](Tape& tape) {
        Oscillator tick;
        tape.Add(0, 0.06f, [&](float time) {
            // A tick that falls from 1800 Hz towards 700, by e every 6 ms.
            return tick.Sine(700 + 1100 * std::exp(-time * 160)) * Pluck(time, 0.011f, 0.0006f);
        });
        tape.Master(0.4f);
    });
}
